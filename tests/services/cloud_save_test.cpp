// The player's private key-value data: saved, loaded by a later run, kept apart per player, checked.
#include <gtest/gtest.h>

#include "engine/services/database.h"
#include "tests/services/service_fixture.h"

using namespace engine::services;
using nlohmann::json;

namespace {

// Saves, loads, lists and deletes a signed-in player's key-value data through the cloud save
// calls, and checks that refused requests leave nothing behind. Values are JSON and go through the
// SQLite store, so several tests read them back from a later instance on the same folder, which
// must sign in again first. One test stops the services and writes broken values straight into the
// store.
class CloudSaveTest : public test::ServiceTest {};

// A record with numbers, text, flags and arrays in it, so that comparing it whole after a reload
// covers each of these JSON types.
const json kRecord = json::parse(R"({"missiliData": 10, "coinsData": 0, "volumeMusicsData": 1.0,
    "namePlayerData": "", "isFirstAccess": true, "shipsData": [true, false, false, false, false, false, false,
    false, false], "levelWorldData": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]})");

TEST_F(CloudSaveTest, AMapSavedInOneRunIsReadByTheNext) {
    auto& s = signedIn();
    expectOk(s.cloudSave().save({{"DataGame", kRecord}, {"Other", json::array({1, "two", nullptr})}}));

    auto& later = startServices();  // a new instance on the same folder: the stored session signs it in
    expectOk(later.initialize());
    EXPECT_TRUE(later.auth().sessionTokenExists());
    expectOk(later.auth().signInAnonymously());
    DataMap got = expectOk(later.cloudSave().load({"DataGame", "Other", "Missing"}));
    EXPECT_EQ(got.size(), 2u);  // a key that is not stored is left out
    EXPECT_EQ(got["DataGame"], kRecord);
    EXPECT_EQ(got["Other"], json::array({1, "two", nullptr}));
}

TEST_F(CloudSaveTest, SavingAgainReplacesListingAndDeletingFollow) {
    auto& s = signedIn();
    expectOk(s.cloudSave().save({{"b", 1}, {"a", 2}}));
    // The new value is of another type than the old one: the number 1 gives way to an object, with
    // nothing merged, and "a" is left alone.
    expectOk(s.cloudSave().save({{"b", json{{"x", 3}}}}));
    EXPECT_EQ(expectOk(s.cloudSave().load({"b"})).at("b"), (json{{"x", 3}}));
    // The keys were saved as b, then a, and are listed in sorted order.
    EXPECT_EQ(expectOk(s.cloudSave().listKeys()), (std::vector<std::string>{"a", "b"}));

    expectOk(s.cloudSave().deleteKey("b"));
    expectOk(s.cloudSave().deleteKey("never-saved"));  // the data ends up as asked: no error
    EXPECT_EQ(expectOk(s.cloudSave().listKeys()), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(expectOk(s.cloudSave().load({"b"})).empty());
}

TEST_F(CloudSaveTest, EachPlayerSeesOnlyItsOwnData) {
    auto& s = signedIn();
    expectOk(s.cloudSave().save({{"DataGame", json{{"coinsData", 500}}}}));
    s.auth().signOut(true);  // forget the session: the next anonymous sign-in is a new player
    expectOk(s.auth().signInAnonymously());
    EXPECT_TRUE(expectOk(s.cloudSave().load({"DataGame"})).empty());
    EXPECT_TRUE(expectOk(s.cloudSave().listKeys()).empty());
}

TEST_F(CloudSaveTest, BadRequestsAreValidationErrorsAndChangeNothing) {
    auto& s = signedIn();
    // These bytes can never occur in valid UTF-8, and JSON text has to be UTF-8, so the value
    // cannot be written out.
    std::string invalidUtf8 = "\xff\xfe";
    // Each map must be refused as a whole. The last one pairs a good key with a bad one to show
    // that no part of it is saved.
    struct Case {
        const char* what;
        DataMap items;
    } cases[] = {
        {"an empty key", {{"", 1}}},
        {"a blank in a key", {{"Data Game", 1}}},
        {"a quote in a key", {{"x'; DROP TABLE player_data; --", 1}}},
        {"a key too long", {{std::string(256, 'k'), 1}}},
        {"nothing to save", {}},
        {"a string that is not UTF-8", {{"DataGame", invalidUtf8}}},
        {"one bad key among good ones", {{"good", 1}, {"b/d", 2}}},
    };
    for (const auto& c : cases) {
        ServiceError e = expectError(s.cloudSave().save(c.items));
        EXPECT_EQ(e.kind, ErrorKind::Validation) << c.what;
        EXPECT_FALSE(e.message.empty()) << c.what;
    }
    // One bad key fails the whole load, though the other key is well formed.
    EXPECT_EQ(expectError(s.cloudSave().load({"ok", "not ok"})).kind, ErrorKind::Validation);
    EXPECT_EQ(expectError(s.cloudSave().deleteKey("")).kind, ErrorKind::Validation);
    EXPECT_TRUE(expectOk(s.cloudSave().listKeys()).empty());  // not even the good key of the mixed map
}

TEST_F(CloudSaveTest, ADamagedOrDeeplyNestedStoredValueIsUnreadableAndTheServiceGoesOn) {
    auto& s = signedIn();
    json nested = 1;
    for (int i = 0; i < 20; ++i)
        nested = json::array({nested});  // nesting a record may have
    // Nested goes in 20 arrays deep and must still load at the end, so the guard against deep
    // nesting may not refuse moderate depths.
    expectOk(s.cloudSave().save({{"DataGame", 1}, {"Nested", nested}, {"Other", 2}}));
    stopServices();
    {
        // Written behind the service's back, as a damaged or hostile file would hold them.
        Database db(data.path() / "online.sqlite3");
        Statement set(db, "UPDATE player_data SET value = ?2 WHERE key = ?1");
        // The brackets balance, so this is well-formed JSON whose only trouble is its depth of
        // 200000, enough to exhaust the stack of a parser that recurses without a limit.
        set.bind(1, "DataGame").bind(2, std::string(200000, '[') + std::string(200000, ']')).run();
        // A statement that has run must be reset before SQLite accepts new bindings for it.
        set.reset();
        set.bind(1, "Other").bind(2, "{\"cut off\": ").run();
    }
    auto& later = startServices();
    expectOk(later.initialize());
    expectOk(later.auth().signInAnonymously());
    // The keys are loaded one at a time so that each error belongs to its own value.
    for (const char* key : {"DataGame", "Other"}) {
        ServiceError e = expectError(later.cloudSave().load({key}));
        EXPECT_NE(e.message.find("damaged"), std::string::npos) << key << ": " << e.message;
    }
    EXPECT_EQ(expectOk(later.cloudSave().load({"Nested"})).at("Nested"), nested);
}

TEST_F(CloudSaveTest, KeysAndValuesAreDataNeverSql) {
    auto& s = signedIn();
    // The text mixes both kinds of quotes, a statement end, a comment sign and a parameter mark;
    // it must come back unchanged, and the table must still be there to load it from.
    std::string tricky = R"(it's "quoted"; DROP TABLE player_data; -- ?1 )";
    expectOk(s.cloudSave().save({{"DataGame", tricky}}));
    EXPECT_EQ(expectOk(s.cloudSave().load({"DataGame"})).at("DataGame"), tricky);
}

}  // namespace
