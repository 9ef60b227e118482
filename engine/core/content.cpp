/*
 * Finds scenes, templates, records and other files by name and returns their text with a display
 * name for messages. Entries added in memory come first, then the files under the roots. Templates
 * are indexed once, at construction, while the rest are looked for on each call. The roots have no
 * precedence: a name found in two of them is an error when it is read, except through files(),
 * which returns every match.
 */
#include "engine/core/content.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/load_context.h"
#include "engine/core/object.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Names come from data files and scripts; keep them to plain relative names so they cannot reach outside.
bool safeName(std::string_view name) {
    // Backslashes are refused outright, since some systems take them as separators and the split
    // below knows only '/'.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Runs up to and including size() so that a trailing slash is caught: for "a/" the second
    // round starts at 2, finds an empty part and refuses the name.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    // The error-code form makes a missing or unreachable path read as false instead of throwing.
    return fs::is_regular_file(p, ec);
}

[[noreturn]] void twice(const std::string& what, const fs::path& a, const fs::path& b) {
    throw DataError(what + " is defined twice: " + a.generic_string() + " and " + b.generic_string());
}

}  // namespace

Content::Content(fs::path root) : Content(std::vector<fs::path>{std::move(root)}) {}

Content::Content(std::vector<fs::path> roots) : roots_(std::move(roots)) {
    // Clashing templates are only gathered here; templateSource throws when the name is asked for,
    // so an unused clash does not stop the load.
    for (const fs::path& r : roots_)
        indexTemplates(r);
}

std::string Content::describeRoots() const {
    std::string out;
    for (const fs::path& r : roots_)
        out += (out.empty() ? "" : " + ") + r.generic_string();
    return out;
}

void Content::indexTemplates(const fs::path& root) {
    fs::path dir = root / "templates";
    std::error_code ec;
    // A root need not have templates.
    if (!fs::is_directory(dir, ec)) return;
    std::vector<fs::path> found;
    // An error ends the walk quietly and keeps what was found so far.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") found.push_back(it->path());
    // The walk's order is the file system's; sorted, a clash always names the same file first.
    std::sort(found.begin(), found.end());
    // The key is the bare file name: templates/enemies/scout.json becomes "scout". Subfolders are
    // therefore only for sorting, and the same file name in two of them clashes even within one
    // root.
    for (const fs::path& p : found)
        templateFiles_[p.stem().string()].push_back(p);
}

std::optional<Source> Content::read(const fs::path& path, std::string display) {
    std::ifstream in(path, std::ios::binary);
    // Only a file that cannot be opened gives nullopt; an empty one gives a Source with empty
    // text.
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return Source{ss.str(), std::move(display)};
}

std::optional<Source> Content::readUnder(const fs::path& path) const {
    for (const fs::path& r : roots_) {
        std::error_code ec;
        fs::path rel = fs::relative(path, r, ec);
        // A relative path that begins with ".." lies outside this root, so the next is tried.
        // Under root "data", data/templates/a.json is shown as templates/a.json.
        if (!ec && !rel.empty() && *rel.begin() != "..") return read(path, rel.generic_string());
    }
    return read(path, path.generic_string());
}

std::optional<fs::path> Content::locate(const std::string& relativePath) const {
    std::optional<fs::path> found;
    for (const fs::path& r : roots_) {
        fs::path p = r / relativePath;
        if (!isFile(p)) continue;
        // The search goes on after the first hit just to notice a second one.
        if (found) twice("\"" + relativePath + "\"", *found, p);
        found = p;
    }
    return found;
}

std::optional<Source> Content::scene(std::string_view name) const {
    // Looked up before the name check, so names added in memory are not bound by its rules. The
    // display name is built as if a file stood behind it.
    if (auto it = memScenes_.find(name); it != memScenes_.end())
        return Source{it->second, "scenes/" + std::string(name) + ".json"};
    if (!safeName(name)) return std::nullopt;
    std::string rel = "scenes/" + std::string(name) + ".json";
    auto path = locate(rel);
    return path ? read(*path, rel) : std::nullopt;
}

std::optional<Source> Content::templateSource(std::string_view name) const {
    if (auto it = memTemplates_.find(name); it != memTemplates_.end())
        return Source{it->second, "templates/" + std::string(name) + ".json"};
    // No name check is needed: the name is only a key into the index and is not joined to a path.
    auto it = templateFiles_.find(name);
    if (it == templateFiles_.end()) return std::nullopt;
    if (it->second.size() > 1) twice("template \"" + it->first + "\"", it->second[0], it->second[1]);
    return readUnder(it->second.front());
}

std::optional<Source> Content::record(std::string_view name) const {
    if (auto it = memRecords_.find(name); it != memRecords_.end())
        return Source{it->second, "records/" + std::string(name) + ".json"};
    if (!safeName(name)) return std::nullopt;
    std::string rel = "records/" + std::string(name) + ".json";
    auto path = locate(rel);
    return path ? read(*path, rel) : std::nullopt;
}

std::optional<Source> Content::file(std::string_view relativePath) const {
    if (!safeName(relativePath)) return std::nullopt;
    std::string rel(relativePath);
    auto path = locate(rel);
    return path ? read(*path, rel) : std::nullopt;
}

std::vector<Source> Content::files(std::string_view relativePath) const {
    std::vector<Source> out;
    if (!safeName(relativePath)) return out;
    // Results follow the order of the roots, and roots without the file are passed over.
    for (const fs::path& r : roots_) {
        fs::path p = r / relativePath;
        if (!isFile(p)) continue;
        // Named with its folder: the entries of two files are told apart by it.
        if (auto s = read(p, p.generic_string())) out.push_back(std::move(*s));
    }
    return out;
}

bool Content::hasScene(std::string_view name) const {
    if (memScenes_.count(name)) return true;
    if (!safeName(name)) return false;
    // Stops at the first hit, so a scene present in two roots is reported here, while reading it
    // throws.
    for (const fs::path& r : roots_)
        if (isFile(r / "scenes" / (std::string(name) + ".json"))) return true;
    return false;
}

std::vector<std::string> Content::sceneNames() const {
    // The set sorts the names and merges one held both in memory and on disk.
    std::set<std::string> names;
    for (const auto& [n, _] : memScenes_)
        names.insert(n);
    for (const fs::path& r : roots_) {
        std::error_code ec;
        // Lists the top level of each scenes folder only, and a missing folder simply adds
        // nothing.
        for (auto it = fs::directory_iterator(r / "scenes", ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            if (it->path().extension() == ".json") names.insert(it->path().stem().string());
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> Content::templateNames() const {
    std::set<std::string> names;
    for (const auto& [n, _] : memTemplates_)
        names.insert(n);
    // Taken from the index, without touching the disk, so a template file added after construction
    // is not listed.
    for (const auto& [n, _] : templateFiles_)
        names.insert(n);
    return {names.begin(), names.end()};
}

void Content::addScene(std::string name, std::string json) {
    // Adding a name again replaces its text, which is how the other two behave as well.
    memScenes_[std::move(name)] = std::move(json);
}
void Content::addTemplate(std::string name, std::string json) {
    memTemplates_[std::move(name)] = std::move(json);
}
void Content::addRecord(std::string name, std::string json) {
    memRecords_[std::move(name)] = std::move(json);
}

}  // namespace engine
