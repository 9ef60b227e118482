#pragma once
// The tables of online.sqlite3, with a version number (SQLite's user_version) so a later build can move old
// files forward.

namespace engine::services {

class Database;

inline constexpr int kSchemaVersion = 1;

// Makes the tables in a new, empty file.
void createSchema(Database& db);
// Checks that an existing file is a store of this game that this build can use. Throws StoreError, naming
// the file, for a file written by a newer build or by another program.
void checkSchema(Database& db);

}  // namespace engine::services
