#include "engine/services/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace engine::services {

namespace {

// Waits for a store another process holds locked, up to a few seconds, unless told to give up (a quit).
int waitWhileBusy(void* context, int attempts) {
    constexpr int kStepMs = 5;
    constexpr int kMaxMs = 5000;
    const auto* giveUp = static_cast<const std::atomic<bool>*>(context);
    if ((giveUp && giveUp->load()) || attempts * kStepMs >= kMaxMs) return 0;
    sqlite3_sleep(kStepMs);
    return 1;
}

}  // namespace

Database::Database(const std::filesystem::path& file, const std::atomic<bool>* giveUp,
                   const std::function<void(Database&)>& verify)
    : path_(file) {
    // Never made here: a store is made whole beside its place and moved in (see the backend), so a file that
    // is missing, empty or someone else's is never taken for a new store.
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_handler(db_, waitWhileBusy, const_cast<std::atomic<bool>*>(giveUp));
    try {
        // Checked before anything could write to it: closing a connection would otherwise copy the
        // write-ahead log into the file, and switching on that log writes the file's header.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        check();
        if (verify) verify(*this);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA foreign_keys=ON");
    } catch (...) {
        // No destructor runs for a constructor that throws, so close it now.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

void Database::check() {
    std::string verdict;
    {
        char* error = nullptr;
        auto first = [](void* out, int, char** values, char**) {
            auto* v = static_cast<std::string*>(out);
            if (v->empty() && values[0]) *v = values[0];
            return 0;
        };
        if (sqlite3_exec(db_, "PRAGMA quick_check", first, &verdict, &error) != SQLITE_OK) {
            verdict = error ? error : "unknown error";
            sqlite3_free(error);
        }
    }
    if (verdict == "ok") return;
    // The check's report may run over several lines; the error is one, shown in a panel and the log.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    throw StoreError(path_.string() + " is damaged (" + verdict + "); it is left as it is");
}

Database::~Database() {
    if (db_) sqlite3_close_v2(db_);
}

void Database::fail(std::string_view what) const {
    throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Database::exec(std::string_view sql) {
    std::string s(sql);
    char* error = nullptr;
    if (sqlite3_exec(db_, s.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("database: " + message);
    }
}

int Database::userVersion() {
    Statement s(*this, "PRAGMA user_version");
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

void Database::setUserVersion(int version) {
    // A pragma takes no bound parameter; the value is our own integer.
    exec("PRAGMA user_version=" + std::to_string(version));
}

std::int64_t Database::changes() const {
    return sqlite3_changes64(db_);
}

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK)
        db.fail("database: cannot prepare a statement");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::string_view text) {
    if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK)
        db_.fail("database: cannot bind a value");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_.fail("database: cannot bind a value");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) db_.fail("database: cannot bind a value");
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) db_.fail("database: cannot bind a value");
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail("database");
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}
double Statement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}
bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Transaction::Transaction(Database& db) : db_(db) {
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        db_.exec("ROLLBACK");
    } catch (const StoreError&) {
        // After some errors SQLite has rolled back by itself; nothing is left to undo.
    }
}

void Transaction::commit() {
    db_.exec("COMMIT");
    open_ = false;
}

}  // namespace engine::services
