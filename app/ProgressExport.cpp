/*
 * Reads the rows of the answer log from the preference store and writes them as CSV to the named
 * file, replacing what it held.
 */
#include "app/ProgressExport.h"

#include <cstdio>
#include <fstream>

#include "engine/prefs/PrefStore.h"
#include "game/Player/AnswerLog.h"

namespace App {

int ExportProgress(const std::string& file) {
    Brindle::Player::AnswerLog log;
    log.Open(Engine::Prefs::Store());
    const auto rows = log.Rows();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) Brindle::Player::AnswerLog::WriteCsv(rows, out);
    // Closing flushes, so the test below catches a late write error too.
    out.close();
    if (!out) {
        std::fprintf(stderr, "brindle: %s cannot be written\n", file.c_str());
        return 1;
    }
    std::printf("export: %zu answers written to %s\n", rows.size(), file.c_str());
    return 0;
}

}  // namespace App
