#pragma once
// The tables of online.sqlite3, with a version number (SQLite's user_version) so a later build can move old
// files forward.

namespace engine::services {

class Database;

inline constexpr int kSchemaVersion = 1;

// Makes the tables of a new file, or checks the version of an existing one. Throws StoreError for a file
// written by a newer build.
void prepareSchema(Database& db);

}  // namespace engine::services
