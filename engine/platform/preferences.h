#pragma once
// The player's preferences: string, int and float values by key, kept in one JSON file in the data folder
// ("preferences.json") and written atomically by save(). A key holds one kind of value; asking for another
// kind gives the default. A file that cannot be read as preferences (torn, malformed, hand-edited) is logged,
// moved aside as "preferences.json.bad" and treated as empty; the next save writes a new one.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine::platform {

class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    std::string getString(std::string_view key, std::string_view fallback = "") const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;

    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    // A value that is not a number (NaN, infinity) cannot be stored and is refused with a warning.
    void setFloat(std::string_view key, float value);

    bool has(std::string_view key) const;
    void remove(std::string_view key);

    // Writes every value to the file; false (logged) when it could not, and the previous file stays.
    bool save();
    // Changes not saved yet.
    bool unsaved() const;

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::string, int, float>;
    template <class T>
    T get(std::string_view key, T fallback) const;
    void set(std::string_view key, Value value);
    void load();
    void setAside(const std::string& why);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    bool unsaved_ = false;
};

// The preferences of the current data folder (application::dataFolder()), opened at first use; a new data
// folder opens its own file, after the old one's unsaved changes are saved.
Preferences& preferences();
// Saves what preferences() holds unsaved, if it was ever opened; false when that save failed.
bool saveUnsavedPreferences();

}  // namespace engine::platform
