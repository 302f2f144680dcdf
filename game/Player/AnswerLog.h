#pragma once
// Every answer the player gives, one row each, in a table of its own beside the records in
// the preference database ("answers"). Rows wait in memory until the level ends and are
// written in the same transaction as the level's records, so a level killed midway loses
// only its own answers. At most kMaxRows are kept; the oldest go first.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Engine {
class PrefStore;
}

namespace Brindle::Player {

struct AnswerRecord {
    enum class Result { Right, Wrong, Timeout };

    std::int64_t id = 0;          // row number, rising; 0 until written
    std::int64_t time = 0;        // seconds since 1970-01-01 UTC
    std::string language;         // "English", ...
    std::string tag;              // the question's tag ("Normal" for the standard levels)
    std::int32_t difficulty = 1;  // 1 (easy) .. 3
    std::int32_t level = 0;       // counted from 1
    std::string question;
    std::string chosen;           // the option's text; empty on a time-out
    Result result = Result::Right;
    double seconds = 0;           // from the question on screen to the answer
    std::string items;            // items used on the question: "hint", "time", "hint time"

    bool operator==(const AnswerRecord&) const = default;
};

class AnswerLog {
public:
    static constexpr std::size_t kMaxRows = 100000;
    static constexpr const char* kTable = "answers";

    // Reads the table (made when missing). A table that cannot be read as written is moved
    // aside under a dated name and a fresh one made; rows with impossible values are left
    // out. Each case is logged. Without a database file the log lives in memory.
    void Open(Engine::PrefStore& store);
    bool IsOpen() const { return opened; }

    // Kept in memory until Flush; counted in Rows() at once.
    void Add(AnswerRecord record);
    // Writes the waiting rows inside the store's open batch (or on their own). They stay
    // waiting until Landed(): a batch that does not land writes them again next time.
    bool Flush(Engine::PrefStore& store);
    void Landed();
    // Forgets the waiting rows (a level abandoned midway).
    void DropPending();
    std::size_t PendingCount() const { return pending.size(); }

    // Oldest first, written and waiting.
    std::vector<AnswerRecord> Rows() const;
    // Rows written so far (tests).
    const std::vector<AnswerRecord>& Written() const { return rows; }

    static const char* ResultName(AnswerRecord::Result result);
    static bool TryParseResult(const std::string& text, AnswerRecord::Result& result);
    // "2027-01-02T16:00:00Z".
    static std::string IsoTime(std::int64_t seconds);
    // One header line, then one line per row, CRLF line ends, fields quoted where they
    // hold a comma, a quote or a line break (quotes doubled).
    static void WriteCsv(const std::vector<AnswerRecord>& rows, std::ostream& out);

private:
    void Prune();

    std::vector<AnswerRecord> rows;
    std::vector<AnswerRecord> pending;
    std::int64_t nextMemoryId = 1;
    bool opened = false;
};

}  // namespace Brindle::Player
