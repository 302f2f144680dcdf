#pragma once
// The preference store by path parts; the key is Path::GetPrefKey(parts).
#include <cstdint>
#include <string>

#include "GameFramework/Runtime/Storage/Path.h"

namespace GameFramework::Storage {

class PlayerPrefs {
public:
    static inline const std::string PrefSeparator = "_";

    // False when the value could not be written (it is kept for this run all the same).
    static bool SetPrefInt(std::int32_t value, const PathParts& parts);
    static bool SetPrefString(const std::string& value, const PathParts& parts);
    // value becomes 0 / empty; if the key exists it is read and the result is true.
    static bool TryGetPrefInt(std::int32_t& value, const PathParts& parts);
    static bool TryGetPrefString(std::string& value, const PathParts& parts);

    // Writes made between the two reach the store together or not at all; false when they
    // did not (only the outermost of nested ones can tell).
    static void BeginTransaction();
    static bool CommitTransaction();

    // Writes made while one lives reach the store together or not at all.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends it now; false when the writes did not land.
        bool Commit();

    private:
        bool open = true;
    };
};

}  // namespace GameFramework::Storage
