#pragma once
#include <stdexcept>
#include <string>

namespace Brindle::Core {

// Raised when a content envelope or the JSON inside it cannot be read. Nothing partial is
// ever returned alongside it.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

// The cipher bytes are too short for the envelope's byte exchange.
class EnvelopeIndexError : public ContentError {
public:
    explicit EnvelopeIndexError(const std::string& what) : ContentError(what) {}
};

}  // namespace Brindle::Core
