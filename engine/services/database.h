#pragma once
// A thin SQLite connection for the online services: prepared statements with bound parameters only (no SQL is
// ever built from values), and transactions that commit or roll back as a whole.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::services {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database;

class Statement {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in the SQL's "?1", "?2".
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, double value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bindNull(int index);

    // True while there is a row to read; false when done.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Ready to run again with new parameters.
    void reset();

    std::string text(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    bool isNull(int column) const;

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    // Opens an existing file, checks it (SQLite's quick check, then verify, which may throw StoreError) and
    // turns on WAL, synchronous=FULL and foreign keys. Throws StoreError for a file that is missing, is no
    // database, is damaged or fails verify; such a file is not written to. A store locked by another process
    // is waited for a few seconds, unless *giveUp turns true.
    explicit Database(const std::filesystem::path& file, const std::atomic<bool>* giveUp = nullptr,
                      const std::function<void(Database&)>& verify = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fixed SQL with no parameters (schema, pragmas).
    void exec(std::string_view sql);
    int userVersion();
    void setUserVersion(int version);
    std::int64_t changes() const;

    sqlite3* handle() const { return db_; }
    const std::filesystem::path& path() const { return path_; }
    [[noreturn]] void fail(std::string_view what) const;

private:
    void check();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE at construction; rolled back unless commit() ran.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace engine::services
