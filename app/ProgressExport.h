#pragma once
// --export-progress FILE.csv: the answer table of the data directory, one row per answer.
#include <string>

namespace App {

// Returns the process status: 0 written, 1 when the file cannot be written.
int ExportProgress(const std::string& file);

}  // namespace App
