#pragma once
// Where the design data lives: one or more content folders, each with scenes/NAME.json,
// templates/**/NAME.json, records/PATH.json and a few shared files (sprites.json, clips.json, physics.json).
// The folders add up; a name found in two of them (or a template name twice in one) is refused, naming both
// files. Tests may add sources in memory; those come first and shadow the folders.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Source {
    std::string text;
    std::string displayPath;  // for messages: the file's path under its content folder
};

class Content {
public:
    explicit Content(std::filesystem::path root);
    explicit Content(std::vector<std::filesystem::path> roots);

    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    // The folders for messages: "data" or "data + tests/content".
    std::string describeRoots() const;

    // Each lookup throws DataError when the name is in two folders.
    std::optional<Source> scene(std::string_view name) const;
    std::optional<Source> templateSource(std::string_view name) const;
    std::optional<Source> record(std::string_view name) const;
    std::optional<Source> file(std::string_view relativePath) const;
    // A shared file that every folder may have (sprites, clips): each one found, in folder order. The caller
    // merges them and refuses an entry named in two.
    std::vector<Source> files(std::string_view relativePath) const;
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    std::vector<std::string> templateNames() const;

    void addScene(std::string name, std::string json);
    void addTemplate(std::string name, std::string json);
    void addRecord(std::string name, std::string json);

private:
    void indexTemplates(const std::filesystem::path& root);
    // The one folder's file at this relative path; throws DataError if two folders have it.
    std::optional<std::filesystem::path> locate(const std::string& relativePath) const;
    std::optional<Source> readUnder(const std::filesystem::path& path) const;
    static std::optional<Source> read(const std::filesystem::path& path, std::string display);

    std::vector<std::filesystem::path> roots_;
    // Every file found for a template name; more than one is refused when the template is asked for.
    std::map<std::string, std::vector<std::filesystem::path>, std::less<>> templateFiles_;
    std::map<std::string, std::string, std::less<>> memScenes_, memTemplates_, memRecords_;
};

}  // namespace engine
