// Checks the BITMAP resources of a built Kestova.gau against the artwork manifest, through the
// same resource calls a Windows host makes: every manifest number present and nothing else,
// each with the manifest's width, height and depth, a complete pixel array, and black as
// palette entry 0 of the paletted ones.
//
//   kestova-resource-check.exe Kestova.gau manifest.tsv
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>

#include "artwork/manifest.h"

namespace {

// Called once for each bitmap name; `param` carries the address of the set to fill. A numbered
// resource has its number in the low 16 bits in place of a string pointer, which IS_INTRESOURCE
// tells apart.
BOOL CALLBACK collect(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
    auto* names = reinterpret_cast<std::set<unsigned>*>(param);
    if (IS_INTRESOURCE(name)) names->insert(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
    else names->insert(0);  // a named (non-numeric) bitmap: never one of ours
    // Returning FALSE would end the enumeration at this name.
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestova-resource-check MODULE MANIFEST\n");
        return 2;
    }
    kestova::artwork::Manifest manifest;
    std::string error;
    if (!kestova::artwork::load_manifest(argv[2], manifest, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // Loaded as data only: the module's entry point doesn't run and its imports aren't resolved,
    // so resources can be read without what the module needs to run.
    HMODULE module = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        std::fprintf(stderr, "cannot load %s (error %lu)\n", argv[1], GetLastError());
        return 2;
    }
    std::set<unsigned> present;
    EnumResourceNamesA(module, RT_BITMAP, collect, reinterpret_cast<LONG_PTR>(&present));

    int faults = 0;
    // Prints the first 40 faults and counts the rest.
    auto fault = [&](unsigned number, const std::string& what) {
        if (++faults <= 40) std::printf("  bitmap %u: %s\n", number, what.c_str());
    };
    for (unsigned n : present)
        if (!manifest.find(n)) fault(n, "in the module but not in the manifest");
    // Bitmaps with 8 bits in the first, with 24 bits in the second; the index is the result of
    // r.bits == 24.
    int counts[2] = {0, 0};
    for (const auto& r : manifest.resources) {
        HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(r.number), RT_BITMAP);
        if (!info) {
            fault(r.number, "missing from the module");
            continue;
        }
        const DWORD size = SizeofResource(module, info);
        // A bitmap resource has no file header and starts with the info header. The pointer leads
        // into the loaded module and is valid until FreeLibrary.
        const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, info)));
        // The size is tested before biSize is read, so a shorter resource isn't read past its end.
        if (!header || size < sizeof(BITMAPINFOHEADER) || header->biSize != sizeof(BITMAPINFOHEADER)) {
            fault(r.number, "no BITMAPINFOHEADER");
            continue;
        }
        if (header->biWidth != r.width || header->biHeight != r.height || header->biBitCount != r.bits) {
            fault(r.number, "is " + std::to_string(header->biWidth) + " x " + std::to_string(header->biHeight) + " x " +
                                std::to_string(header->biBitCount) + ", manifest says " + std::to_string(r.width) + " x " +
                                std::to_string(r.height) + " x " + std::to_string(r.bits));
            continue;
        }
        // In a paletted bitmap a biClrUsed of 0 stands for the full 256 entries.
        const DWORD colours = r.bits == 8 ? (header->biClrUsed ? header->biClrUsed : 256) : 0;
        // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, stored
        // as 16.
        const DWORD row = ((static_cast<DWORD>(r.width) * r.bits / 8) + 3) & ~3u;
        // For 10 x 4 pixels of 8 bits with a full palette: 40 + 1024 + 12 * 4 = 1112 bytes.
        const DWORD needed = sizeof(BITMAPINFOHEADER) + colours * 4 + row * static_cast<DWORD>(r.height);
        if (size < needed) fault(r.number, "pixel array cut short");
        if (r.bits == 8) {
            const auto* palette = reinterpret_cast<const RGBQUAD*>(header + 1);
            if (colours == 0 || palette[0].rgbRed || palette[0].rgbGreen || palette[0].rgbBlue)
                fault(r.number, "palette entry 0 is not black");
        }
        // Bitmaps that are missing or differ in header or size were skipped above and aren't
        // counted; a short pixel array or a wrong palette still counts.
        ++counts[r.bits == 24];
    }
    FreeLibrary(module);
    std::printf("resource table of %s: %zu bitmaps in the module, %d with 8 bits, %d with 24 bits; %d faults\n", argv[1],
                present.size(), counts[0], counts[1], faults);
    return faults == 0 ? 0 : 1;
}
