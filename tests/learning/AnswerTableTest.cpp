// The answer table beside the records: written with them, read back, pruned, repaired when
// damaged, and exported as CSV.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/Player/AnswerLog.h"

namespace {

namespace fs = std::filesystem;
using Brindle::Player::AnswerLog;
using Brindle::Player::AnswerRecord;

// Runs the answer log against a real SQLite file, so that a second log opened on the same data
// shows what truly reached the table. Rows go in through WriteLevel, in one batch with a
// preference record, while Sql works past the store to plant damage or bad rows that the next Open
// has to cope with. A sink gathers the log lines, and tests look for part of a message in them.
// The CSV test stands apart, since formatting a record needs no database.
class AnswerTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name go into the path, so tests running side by side don't
        // share a database.
        dir = fs::temp_directory_path() / ("brindle-answers-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "preferences.db").string();
        sink = Engine::Log::AddSink([this](Engine::LogLevel, const std::string& m) { log.push_back(m); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does; a
        // later message would otherwise write into a dead vector.
        Engine::Log::RemoveSink(sink);
        fs::remove_all(dir);
    }
    static AnswerRecord Row(std::string question, AnswerRecord::Result result = AnswerRecord::Result::Right) {
        AnswerRecord r;
        r.time = 1798800000;
        r.language = "English";
        r.tag = "Addition_2Digits";
        r.difficulty = 1;
        r.level = 3;
        r.question = std::move(question);
        r.chosen = "34";
        r.result = result;
        // 4.25 has an exact binary form, so comparing a row read back with the one written doesn't
        // hinge on rounding.
        r.seconds = 4.25;
        return r;
    }
    // Writes the rows as the game does at a level's end: in one batch with a record.
    void WriteLevel(Engine::PrefStore& store, AnswerLog& answers, const std::vector<AnswerRecord>& rows) {
        for (const auto& r : rows) answers.Add(r);
        store.BeginBatch();
        const bool wrote = answers.Flush(store);
        store.SetString("Brindle_User_Player", "{}");
        // CommitBatch stands first so that it runs even when Flush failed. With the two swapped, a
        // failed Flush would skip it and leave the batch open. Landed is told only when both
        // worked.
        if (store.CommitBatch() && wrote) answers.Landed();
    }
    void Sql(const std::string& statement) {
        sqlite3* handle = nullptr;
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(handle, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
        sqlite3_close(handle);
    }
    // Searches every line since SetUp, so a match may come from any earlier Open in the same test.
    bool Logged(const std::string& part) const {
        for (const auto& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    fs::path dir;
    std::string db;
    int sink = 0;
    std::vector<std::string> log;
};

TEST_F(AnswerTableTest, RowsLandWithTheLevelAndReadBackInOrder) {
    std::vector<AnswerRecord> rows{Row("12 + 22"), Row("40 + 3", AnswerRecord::Result::Wrong),
                                   Row("7 + 15", AnswerRecord::Result::Timeout)};
    // A timeout has no chosen option, and the empty text must come back as empty text.
    rows[2].chosen.clear();
    rows[1].items = "hint time";
    {
        Engine::PrefStore store(db);
        AnswerLog answers;
        answers.Open(store);
        EXPECT_TRUE(Logged("Answer table: none in")) << "a missing table is made, and said so";
        WriteLevel(store, answers, rows);
        EXPECT_EQ(answers.PendingCount(), 0u);
        // A level still in play: its answers wait in memory only.
        answers.Add(Row("99 + 1"));
        // Three rows landed and one waiting: Rows holds both kinds.
        EXPECT_EQ(answers.Rows().size(), 4u);
    }
    Engine::PrefStore store(db);
    AnswerLog again;
    again.Open(store);
    // The fourth answer was never flushed, so it went with the first log.
    ASSERT_EQ(again.Rows().size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        AnswerRecord expected = rows[i];
        // The table gives out the ids, so the one read is taken over before the whole records are
        // compared.
        expected.id = again.Rows()[i].id;
        EXPECT_EQ(again.Rows()[i], expected) << i;
    }
    EXPECT_LT(again.Rows()[0].id, again.Rows()[2].id);
}

TEST_F(AnswerTableTest, OnlyTheNewestHundredThousandRowsAreKept) {
    Engine::PrefStore store(db);
    AnswerLog answers;
    answers.Open(store);
    std::vector<AnswerRecord> rows;
    // The questions run from q0 to five past the limit, so q0 to q4 are the oldest and must go,
    // leaving q5 in front.
    for (std::size_t i = 0; i < AnswerLog::kMaxRows + 5; ++i) rows.push_back(Row("q" + std::to_string(i)));
    WriteLevel(store, answers, rows);
    ASSERT_EQ(answers.Rows().size(), AnswerLog::kMaxRows);
    EXPECT_EQ(answers.Rows().front().question, "q5");
    // A second log reads the table afresh, which shows the rows were pruned there and not only in
    // memory.
    AnswerLog again;
    again.Open(store);
    ASSERT_EQ(again.Rows().size(), AnswerLog::kMaxRows);
    EXPECT_EQ(again.Rows().front().question, "q5");
    EXPECT_EQ(again.Rows().back().question, "q" + std::to_string(AnswerLog::kMaxRows + 4));
}

TEST_F(AnswerTableTest, ADamagedTableIsSetAsideAndAFreshOneMade) {
    { Engine::PrefStore store(db); }
    // The store was opened without a log, so the file exists but has no answers table yet, and
    // this CREATE can take the name with the wrong columns.
    Sql("CREATE TABLE answers(id INTEGER PRIMARY KEY, what TEXT); INSERT INTO answers(what) VALUES('x')");
    Engine::PrefStore store(db);
    AnswerLog answers;
    answers.Open(store);
    EXPECT_TRUE(answers.Rows().empty());
    EXPECT_TRUE(Logged("cannot be read")) << "the log says what happened";
    WriteLevel(store, answers, {Row("1 + 1")});
    AnswerLog again;
    again.Open(store);
    ASSERT_EQ(again.Rows().size(), 1u);
    // The old table is kept for a look, under a dated name.
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(handle, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'answers_damaged_%'", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // Exactly one: the second Open found the fresh table readable and set nothing more aside.
    EXPECT_EQ(sqlite3_column_int(s, 0), 1);
    sqlite3_finalize(s);
    sqlite3_close(handle);
}

TEST_F(AnswerTableTest, RowsWithImpossibleValuesAreLeftOut) {
    {
        Engine::PrefStore store(db);
        AnswerLog answers;
        answers.Open(store);
        WriteLevel(store, answers, {Row("good")});
    }
    // Every row breaks one rule only: difficulty 9, an unknown result, an empty tag, seconds below
    // zero. The four in the log message therefore means that each rule caught its row.
    Sql("INSERT INTO answers(time, language, tag, difficulty, level, question, chosen, result, seconds, items) VALUES"
        "(1, 'English', 'Addition_1Digits', 9, 1, 'bad difficulty', '', 'right', 1, ''),"
        "(1, 'English', 'Addition_1Digits', 1, 1, 'bad result', '', 'maybe', 1, ''),"
        "(1, 'English', '', 1, 1, 'no tag', '', 'right', 1, ''),"
        "(1, 'English', 'Addition_1Digits', 1, 1, 'bad seconds', '', 'wrong', -3, '')");
    Engine::PrefStore store(db);
    AnswerLog answers;
    answers.Open(store);
    ASSERT_EQ(answers.Rows().size(), 1u);
    EXPECT_EQ(answers.Rows()[0].question, "good");
    EXPECT_TRUE(Logged("4 rows with impossible values"));
}

TEST_F(AnswerTableTest, AnInMemoryStoreKeepsTheRowsForTheRun) {
    // SQLite keeps such a database only as long as its connection, so the rows are checked through
    // the same log.
    Engine::PrefStore store(":memory:");
    AnswerLog answers;
    answers.Open(store);
    WriteLevel(store, answers, {Row("a"), Row("b")});
    ASSERT_EQ(answers.Rows().size(), 2u);
    EXPECT_LT(answers.Rows()[0].id, answers.Rows()[1].id);
}

TEST(AnswerCsvTest, FieldsAreQuotedAsSpreadsheetsReadThem) {
    AnswerRecord r;
    r.time = 0;
    r.language = "French";
    r.tag = "Other";
    r.difficulty = 2;
    r.level = 12;
    r.question = "Léa a 3 \"billes\", puis 2,5\nde plus ?";
    r.chosen = "5,5";
    r.result = AnswerRecord::Result::Timeout;
    r.seconds = 25;
    r.items = "hint";
    std::ostringstream out;
    AnswerLog::WriteCsv({r}, out);
    // A field with a comma, a quote or a line break is put in quotes, and quotes inside it are
    // doubled. The break within the question stays a bare line feed, while records end in CR LF.
    // Time 0 becomes the start of 1970 in UTC, and 25 seconds gets two decimals.
    EXPECT_EQ(out.str(),
              "time,language,tag,difficulty,level,question,chosen,result,seconds,items\r\n"
              "1970-01-01T00:00:00Z,French,Other,2,12,\"Léa a 3 \"\"billes\"\", puis 2,5\nde plus ?\",\"5,5\",timeout,"
              "25.00,hint\r\n");
}

}  // namespace
