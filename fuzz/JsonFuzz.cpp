// The JSON reader: any text parses or is refused with a message; what parses
// writes back out as text that parses again.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/base/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto parsed = Engine::Json::Parse(FuzzSupport::Text(data, size), &error);
    if (!parsed) return 0;
    const auto again = Engine::Json::Parse(parsed->Dump());
    if (!again) std::abort();  // the writer made text its own reader refuses
    return 0;
}
