// A composite format mask as authored data gives it: any bytes, checked and formatted with one
// argument of each kind.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "core/text/Format.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzzing::QuietLog quiet;
    const std::string_view mask = fuzzing::AsText(data, size);
    using KelCommon::Core::Format;
    (void)KelCommon::Core::CheckFormatMask(mask, 3);
    (void)Format(mask);
    (void)Format(mask, int32_t{-1234567}, 2.675f, std::string("text"));
    (void)Format(mask, std::numeric_limits<int64_t>::min(), std::numeric_limits<uint64_t>::max(),
                 std::numeric_limits<double>::max());
    (void)Format(mask, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
                 std::numeric_limits<double>::denorm_min());
    return 0;
}
