// The bench's BMP reader on arbitrary bytes: it must refuse or read, never read past the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bench/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kestova::bench::Bitmap bitmap;
    std::string error;
    if (kestova::bench::decode_bmp(data, size, "fuzz.bmp", bitmap, error)) {
        // A picture that was read holds exactly its pixels.
        if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height))
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
