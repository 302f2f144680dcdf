#pragma once
// What must hold before the game's scene is built, checked up front so that a bad setup ends
// with one clear line instead of an exception in the first frame.
#include <string>

namespace App {

// The resources directory exists and its game configuration can be read, deciphered (with
// the contentPassPhrase setting) and has what start-up needs. Else `error` says what is wrong.
bool CheckContent(const std::string& resourcesDir, std::string& error);

}  // namespace App
