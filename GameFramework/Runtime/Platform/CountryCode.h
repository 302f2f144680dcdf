/*
 * Offers two-letter country codes as compile-time C strings, without any state. Being const char
 * pointers, two of them compared with == compare addresses, so one side should be a std::string,
 * such as the result of PlatformUtility::GetISOCountryCode.
 */
#pragma once
// Named country codes (ISO 3166-1 alpha-2), as the platform reports them.

namespace GameFramework::Platform {

struct CountryCode {
    static constexpr const char* UnitedStates = "US";
    static constexpr const char* China = "CN";
    static constexpr const char* Canada = "CA";
    // The standard's code is GB, not UK.
    static constexpr const char* UnitedKingdom = "GB";
    static constexpr const char* India = "IN";
    static constexpr const char* Brazil = "BR";
    static constexpr const char* France = "FR";
    static constexpr const char* Germany = "DE";
    static constexpr const char* Portugal = "PT";
    static constexpr const char* Spain = "ES";
    static constexpr const char* ThePhilippines = "PH";
    static constexpr const char* Pakistan = "PK";
};

}  // namespace GameFramework::Platform
