/*
 * Holds the version 1 tables and either creates them in a new file or checks that an existing file
 * has them. The check only reads, and reports a file it cannot use by throwing StoreError. The
 * cascading deletes work only on a connection that has SQLite's foreign_keys setting on.
 */
#include "engine/services/schema.h"

#include <string>
#include <vector>

#include "engine/services/database.h"

namespace engine::services {
namespace {

// Tokens are stored only as their SHA-256 (token_hash). Deleting a player deletes everything of it.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE players(
    player_id TEXT PRIMARY KEY,
    name TEXT,
    created_at INTEGER NOT NULL,
    last_login_at INTEGER NOT NULL
);
CREATE TABLE sessions(
    token_hash TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(player_id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL
);
CREATE INDEX sessions_by_player ON sessions(player_id);
CREATE TABLE player_accounts(
    account_id TEXT PRIMARY KEY,
    created_at INTEGER NOT NULL
);
CREATE TABLE access_tokens(
    token_hash TEXT PRIMARY KEY,
    account_id TEXT NOT NULL REFERENCES player_accounts(account_id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL
);
CREATE TABLE identities(
    type TEXT NOT NULL,
    subject TEXT NOT NULL,
    player_id TEXT NOT NULL REFERENCES players(player_id) ON DELETE CASCADE,
    linked_at INTEGER NOT NULL,
    PRIMARY KEY(type, subject)
);
CREATE INDEX identities_by_player ON identities(player_id);
CREATE TABLE player_data(
    player_id TEXT NOT NULL REFERENCES players(player_id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated_at INTEGER NOT NULL,
    PRIMARY KEY(player_id, key)
);
CREATE TABLE leaderboard_scores(
    leaderboard_id TEXT NOT NULL,
    player_id TEXT NOT NULL REFERENCES players(player_id) ON DELETE CASCADE,
    score REAL NOT NULL,
    updated_at INTEGER NOT NULL,
    sequence INTEGER NOT NULL,
    PRIMARY KEY(leaderboard_id, player_id)
);
CREATE INDEX leaderboard_order ON leaderboard_scores(leaderboard_id, score DESC, sequence);
)sql";

}  // namespace

void createSchema(Database& db) {
    // Tables and version number go into one transaction because checkSchema turns away a file that
    // has one without the other. The CREATE statements have no IF NOT EXISTS, so running this on a
    // file that already has these tables fails.
    Transaction t(db);
    db.exec(kVersion1);
    db.setUserVersion(kSchemaVersion);
    t.commit();
}

void checkSchema(Database& db) {
    const std::string file = db.path().string();
    int version = db.userVersion();
    // Tested before the tables, so a file of version 2 is reported as too new even if that version
    // renamed or dropped some of them.
    if (version > kSchemaVersion)
        throw StoreError(file + " has schema version " + std::to_string(version) + "; this build knows " +
                         std::to_string(kSchemaVersion) + " at most");
    // Every store this game makes carries its version and its tables from the start: anything else is
    // another program's file, or one cut short, and is never filled with tables of ours.
    std::vector<std::string> missing = {"players",    "sessions",    "player_accounts",   "access_tokens",
                                        "identities", "player_data", "leaderboard_scores"};
    // Each name found is struck from the list, so what remains is missing. Extra tables do no
    // harm, and columns and indexes are not compared.
    Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    while (tables.step())
        std::erase(missing, tables.text(0));
    // A blank SQLite file has user_version 0 and is reported as "no schema version". A version 1
    // file lacking player_data and leaderboard_scores is reported with the first of them in list
    // order, player_data. missing[0] is read only when the version is at least 1, and then this
    // condition guarantees that the list is not empty.
    if (version < 1 || !missing.empty())
        throw StoreError(
            file + " is not a store of this game (" +
            (version < 1 ? std::string("no schema version") : "no table \"" + missing[0] + "\"") +
            "); it is left as it is");
}

}  // namespace engine::services
