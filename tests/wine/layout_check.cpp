// Reads a built Kestova.gau the way the simulator's panel host does: byte by byte at the host's
// offsets, never through the module's own record definitions. Its Linkage and ImportTable, every
// gauge header, each element tree, every needle table and mouse rectangle list are checked
// against two things:
//   - the host's fixed rules (versions, kinds, list endings, the fields the host fills being
//     zero, back pointers, callbacks where the host calls them pointing into the module), and
//   - what each gauge declares, taken from the same gauges compiled into this program: a field
//     the module's records put at the wrong offset reads as something else here.
//
//   kestova-layout-check.exe Kestova.gau
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "module/exports.h"
#include "module/registry.h"

namespace {

namespace host = kestova::host;

// ---------------------------------------------------------------------------------------------
// Raw reads at literal offsets.
const unsigned char* bytes(const void* p) { return static_cast<const unsigned char*>(p); }
// Copying through memcpy lets a value sit at an offset that is no multiple of its own size, such
// as the double at 92 in a slider, without breaking alignment or aliasing rules.
template <typename T>
T at(const void* p, size_t offset) {
    T v;
    std::memcpy(&v, bytes(p) + offset, sizeof v);
    return v;
}
uint32_t u32(const void* p, size_t o) { return at<uint32_t>(p, o); }
int32_t i32(const void* p, size_t o) { return at<int32_t>(p, o); }
double f64(const void* p, size_t o) { return at<double>(p, o); }
float f32(const void* p, size_t o) { return at<float>(p, o); }
// Pointer fields take four bytes in the module's records, so the value is read as 32 bits and
// widened before it becomes a pointer.
const void* ptr(const void* p, size_t o) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(u32(p, o))); }

// Counts the faults beyond the printed ones too; main takes its exit code from it.
int g_faults = 0;
int g_elements = 0, g_rows = 0, g_table_rows = 0;
// The place that fault() prints in front of its message. Whoever moves on to another record sets
// it first, and sets it again after a call that descends into other records.
std::string g_where;
std::string g_gauge;  // "gauge NAME", the start of every place named in a fault

// Only the first 60 faults are printed, since one shifted field can repeat in every element; the
// count goes on past that.
void fault(const std::string& what) {
    if (++g_faults <= 60) std::printf("  %s: %s\n", g_where.c_str(), what.c_str());
}
void expect(bool ok, const std::string& what) {
    if (!ok) fault(what);
}
// The declared value is cast to the type of the raw one before the comparison, so a declared -1
// matches a raw uint32_t of 0xFFFFFFFF. Floating-point values must match exactly, as both sides
// are built from the same declaration and no arithmetic lies between them.
template <typename A, typename B>
void same(A raw, B declared, size_t offset, const char* field) {
    if (raw != static_cast<A>(declared))
        fault(std::string(field) + " @" + std::to_string(offset) + " reads " + std::to_string(raw) + ", declared " +
              std::to_string(declared));
}
// Bytes the host fills itself (or reserved): zero in every static definition.
void zero(const void* p, size_t from, size_t to, const char* what) {
    // The range is half open: from 88 to 92 covers the four bytes 88 to 91, so neighbouring calls
    // can share a boundary.
    for (size_t i = from; i < to; ++i)
        if (bytes(p)[i] != 0) {
            fault(std::string(what) + ": byte " + std::to_string(i) + " is " + std::to_string(bytes(p)[i]) +
                  ", the host's and zero in a definition");
            // One report for each range is enough; a stray pointer would otherwise give up to four
            // faults.
            return;
        }
}

// The module's address range in memory. main fills both before the first check, because callback()
// and in_module() compare against them.
uintptr_t g_base = 0, g_end = 0;
// Tells only that the address lies within the loaded image, the end itself excluded; it doesn't
// tell code from data.
bool in_module(const void* p) {
    auto a = reinterpret_cast<uintptr_t>(p);
    return a >= g_base && a < g_end;
}
// A callback the host calls: present exactly where the gauge declares one, and inside the module.
void callback(const void* raw, bool declared, size_t offset, const char* field) {
    // The function compiled into this program has another address than the one in the module, so
    // the two pointers can't be compared. What can be compared is whether both are set.
    expect((raw != nullptr) == declared, std::string(field) + " @" + std::to_string(offset) +
                                             (declared ? " is null, declared" : " is set, declared none"));
    if (raw) expect(in_module(raw), std::string(field) + " @" + std::to_string(offset) + " points outside the module");
}
// A variable record (28 bytes) as a definition gives it: the token, the rest the host's.
void variable(const void* e, size_t offset, uint32_t declared_token, const char* what) {
    // For a record at 60 the token takes 60 to 63, and 64 to 87 have to be zero.
    same(u32(e, offset), declared_token, offset, what);
    zero(e, offset + 4, offset + 28, what);
}

// ---------------------------------------------------------------------------------------------
void check_needle(const void* e, const host::Needle& d) {
    // The fields of a needle's own start at 60, after the common header that check_element reads.
    // The variable ends at 88, where the next range takes over, so no byte is left out between
    // them.
    variable(e, 60, d.source.token, "needle variable");
    zero(e, 88, 112, "needle functions and reference");
    uint32_t rows = u32(e, 116);
    same(rows, d.table_rows, 116, "table row count");
    same(i32(e, 120), d.max_degrees_per_tick, 120, "max degrees per tick");
    zero(e, 124, 224, "needle goals, points, pictures and save fields");
    callback(ptr(e, 224), d.value != nullptr, 224, "needle value callback");
    zero(e, 228, 236, "needle save size");
    const void* table = ptr(e, 112);
    expect((table != nullptr) == (d.table != nullptr), "table pointer @112 does not match the declaration");
    // With a table missing on either side there is nothing to compare row by row; a mismatch was
    // reported just above.
    if (!table || !d.table) return;
    expect(in_module(table), "table @112 points outside the module");
    // Bounded by both counts: if they differ, which is already a fault, the walk ends with the
    // shorter table and reads past neither.
    for (uint32_t i = 0; i < rows && i < d.table_rows; ++i, ++g_table_rows) {
        const void* row = bytes(table) + 24 * i;  // 24-byte rows
        same(i32(row, 0), d.table[i].point.x, 0, "table row x");
        same(i32(row, 4), d.table[i].point.y, 4, "table row y");
        same(f64(row, 8), d.table[i].value, 8, "table row value");
        zero(row, 16, 24, "table row degrees");
    }
}

void check_string(const void* e, const host::String& d) {
    // Three variables in a row, at 60, 88 and 116; the third ends at 144, where the zero range
    // begins.
    for (int i = 0; i < 3; ++i) variable(e, 60 + 28 * i, d.sources[i].token, "string variable");
    zero(e, 144, 192, "saved values, variable callbacks, source function and text buffers");
    same(i32(e, 192), d.box.x, 192, "box width");
    same(i32(e, 196), d.box.y, 196, "box height");
    expect(i32(e, 192) > 0 && i32(e, 196) > 0, "empty text box");
    zero(e, 200, 208, "string picture and save buffer");
    same(u32(e, 208), d.text_rgb, 208, "text colour");
    same(u32(e, 212), d.background_rgb, 212, "background colour");
    same(u32(e, 216), d.highlight_rgb, 216, "highlight colour");
    zero(e, 220, 248, "string device context, font and brush handles");
    // One byte longer than the field and filled with zeros, so the name can be printed even when
    // the field has no terminator of its own.
    char font[33] = {};
    std::memcpy(font, bytes(e) + 248, 32);
    // Compares all 32 bytes, including those after the terminator, so leftovers behind a short
    // name count as a difference.
    expect(std::memcmp(font, d.font_name, 32) == 0, std::string("font name @248 reads \"") + font + "\"");
    expect(font[0] != 0 && std::memchr(bytes(e) + 248, 0, 32) != nullptr, "font name @248 empty or unterminated");
    same(i32(e, 280), d.font_weight, 280, "font weight");
    same(static_cast<uint32_t>(bytes(e)[284]), d.font_charset, 284, "font charset");
    zero(e, 285, 288, "charset padding");
    same(u32(e, 288), d.text_format, 288, "text format");
    // This field is two bytes wide. A four-byte read would take in the char width at 294 as well.
    same(static_cast<uint32_t>(at<uint16_t>(e, 292)), d.max_length, 292, "max string length");
    expect(at<uint16_t>(e, 292) > 0, "a field of no characters");
    zero(e, 294, 308, "char width, selection, highlight list and sequence");
    same(i32(e, 308), d.char_height, 308, "char height");
    callback(ptr(e, 312), d.value != nullptr, 312, "string callback");
    zero(e, 316, 324, "user colour");
}

// The y half repeats the x half 44 bytes further on: variable at 60 and 104, callback at 88 and
// 132, scale at 92 and 136, lag at 100 and 144.
void check_slider(const void* e, const host::Slider& d) {
    variable(e, 60, d.source_x.token, "slider x variable");
    zero(e, 88, 92, "slider x variable callback");
    same(f64(e, 92), d.scale_x, 92, "scale x");
    zero(e, 100, 104, "lag x");
    variable(e, 104, d.source_y.token, "slider y variable");
    zero(e, 132, 136, "slider y variable callback");
    same(f64(e, 136), d.scale_y, 136, "scale y");
    zero(e, 144, 168, "lag y, picture and save buffer");
    callback(ptr(e, 168), d.value_x != nullptr, 168, "slider x callback");
    callback(ptr(e, 172), d.value_y != nullptr, 172, "slider y callback");
    // Either axis may stay unused, but at least one callback or one token has to be there, or the
    // slider would stay where it is.
    expect(ptr(e, 168) || ptr(e, 172) || u32(e, 60) || u32(e, 104), "a slider with nothing to move it");
    zero(e, 176, 192, "previous values");
}

void check_icon(const void* e, const host::Icon& d) {
    variable(e, 60, d.source.token, "icon variable");
    zero(e, 88, 92, "icon variable callback");
    same(i32(e, 92), d.switch_type, 92, "switch type");
    int32_t type = i32(e, 92);
    // Accepts 0, 1, 3 and 4; the gap at 2 is deliberate in the test, so it can't be shortened to a
    // range.
    expect(type == 0 || type == 1 || type == 3 || type == 4, "switch type @92 is no host switch type");
    zero(e, 96, 100, "switch count");
    same(f64(e, 100), d.scale, 100, "icon scale");
    same(i32(e, 108), d.offset, 108, "icon offset");
    same(i32(e, 112), d.icon_count, 112, "icon count");
    expect(i32(e, 112) > 0, "an icon of no pictures");
    zero(e, 116, 132, "current and target icon, pictures and save buffer");
    callback(ptr(e, 132), d.value != nullptr, 132, "icon callback");
    expect(ptr(e, 132) || u32(e, 60), "an icon with neither token nor callback");
    zero(e, 136, 140, "icon reserved");
}

// Both axes have the same layout, 52 bytes apart: variable at 60 and 112, limits at 92 and 144,
// with the lag after them at 108 and 160.
void check_moving(const void* e, const host::MovingImage& d) {
    variable(e, 60, d.source_x.token, "moving x variable");
    zero(e, 88, 92, "moving x variable callback");
    same(f64(e, 92), d.min_x, 92, "min x");
    same(f64(e, 100), d.max_x, 100, "max x");
    zero(e, 108, 112, "lag x");
    variable(e, 112, d.source_y.token, "moving y variable");
    zero(e, 140, 144, "moving y variable callback");
    same(f64(e, 144), d.min_y, 144, "min y");
    same(f64(e, 152), d.max_y, 152, "max y");
    zero(e, 160, 244, "lag y, derived scales and offsets, pictures, masks and save buffer");
    callback(ptr(e, 244), d.value_x != nullptr, 244, "moving x callback");
    callback(ptr(e, 248), d.value_y != nullptr, 248, "moving y callback");
    zero(e, 252, 268, "previous values");
}

// Three blocks of 40 bytes, for x, y and rotation, start at 60, 100 and 140. Each holds a
// variable, a four-byte callback field and a double scale; the texture scales follow at 180.
void check_sprite(const void* e, const host::Sprite& d) {
    variable(e, 60, d.source_x.token, "sprite x variable");
    zero(e, 88, 92, "sprite x variable callback");
    same(f64(e, 92), d.scale_x, 92, "scale x");
    variable(e, 100, d.source_y.token, "sprite y variable");
    zero(e, 128, 132, "sprite y variable callback");
    same(f64(e, 132), d.scale_y, 132, "scale y");
    variable(e, 140, d.source_rotation.token, "sprite rotation variable");
    zero(e, 168, 172, "sprite rotation variable callback");
    same(f64(e, 172), d.scale_rotation, 172, "rotation scale");
    // The texture scales are four-byte floats, unlike the double scales before them.
    same(f32(e, 180), d.texture_scale_x, 180, "texture scale x");
    same(f32(e, 184), d.texture_scale_y, 184, "texture scale y");
    zero(e, 188, 316, "reference and working points, pictures, masks and save buffer");
    callback(ptr(e, 316), d.value_x != nullptr, 316, "sprite x callback");
    callback(ptr(e, 320), d.value_y != nullptr, 320, "sprite y callback");
    callback(ptr(e, 324), d.value_rotation != nullptr, 324, "sprite rotation callback");
    zero(e, 328, 352, "previous values");
}

// One element and its subtree; `d` is the same element as this program's copy declares it.
void check_element(const void* e, const host::ElementHeader* d, const void* gauge, const std::string& path,
                   int depth) {
    // The path names the child index at each level, so "0.2.1" is the second child of the third
    // child of the root.
    g_where = g_gauge + " element " + path;
    ++g_elements;
    uint32_t kind = u32(e, 0);
    same(kind, static_cast<uint32_t>(d->kind), 0, "kind");
    expect(kind <= 6, "kind @0 is no host element kind (0 to 6)");
    same(u32(e, 4), d->resource, 4, "resource");
    // A string draws text and has no bitmap, so besides matching the declaration its resource must
    // be -1.
    if (kind == 2) same(i32(e, 4), -1, 4, "string resource");
    same(i32(e, 8), d->position.x, 8, "position x");
    same(i32(e, 12), d->position.y, 12, "position y");
    zero(e, 16, 24, "previous position");
    same(i32(e, 24), d->picture_point.x, 24, "picture point x");
    same(i32(e, 28), d->picture_point.y, 28, "picture point y");
    // Only needles (1) and sprites (6) have a picture point. For the other kinds a declared value
    // is a fault even if the module holds the same one.
    if (kind != 1 && kind != 6) zero(e, 24, 32, "picture point of an element that has none");
    // The pointer has to be the header's address inside the module, the one main read from
    // Linkage, not that of this program's copy.
    expect(ptr(e, 32) == gauge, "gauge back pointer @32 is not the owning gauge header");
    zero(e, 36, 40, "previous element link");
    expect(ptr(e, 44) == nullptr, "failure table @44 declared nowhere in this cockpit");
    uint32_t flags = u32(e, 48);
    same(flags, d->image_flags, 48, "image flags");
    // Definition bits 0 to 16, and the hide bit the module itself sets; none of the host's state.
    expect((flags & ~(0x0001FFFFu | host::kImageHidden)) == 0, "image flags @48 carry host state bits");
    zero(e, 52, 60, "special-instrument flags and reserved word");
    // The common header fills bytes 0 to 59, and each function below goes on from 60. The declared
    // records start with the same ElementHeader, which is what lets `d` be cast to the full type
    // for its kind.
    switch (kind) {
        case 0: zero(e, 60, 96, "image set, save buffer, device context and bitmap"); break;
        case 1: check_needle(e, *reinterpret_cast<const host::Needle*>(d)); break;
        case 2: check_string(e, *reinterpret_cast<const host::String*>(d)); break;
        case 3: check_slider(e, *reinterpret_cast<const host::Slider*>(d)); break;
        case 4: check_icon(e, *reinterpret_cast<const host::Icon*>(d)); break;
        case 5: check_moving(e, *reinterpret_cast<const host::MovingImage*>(d)); break;
        case 6: check_sprite(e, *reinterpret_cast<const host::Sprite*>(d)); break;
        // A kind above 6 was reported above, and there are no further fields to compare it with.
        default: break;
    }
    const void* children = ptr(e, 40);
    expect((children != nullptr) == (d->children != nullptr), "child list @40 does not match the declaration");
    // The depth limit ends the descent if child lists should ever lead back to an element above
    // them.
    if (children && d->children && depth < 32) {
        expect(in_module(children), "child list @40 points outside the module");
        size_t n = 0;
        // Both lists end with a null pointer, and the walk stops at whichever ends first. If the
        // module has three children and the declaration two, n stops at 2, the module's entry
        // there isn't null, and the check after the loop reports it.
        for (; ptr(children, 4 * n) && d->children[n]; ++n)
            check_element(ptr(children, 4 * n), d->children[n], gauge, path + "." + std::to_string(n), depth + 1);
        // The children have put their own paths into g_where; faults from here on belong to this
        // element again.
        g_where = g_gauge + " element " + path;
        expect(ptr(children, 4 * n) == nullptr && d->children[n] == nullptr,
               "child list @40 has another length than declared");
    }
}

void check_mouse(const void* rows, const host::MouseRect* d, int32_t declared_children) {
    // Parent, children, end of parent, then a row of kind 0: the host reads up to that row.
    int children = 0;
    size_t i = 0;
    // g_rows goes up only when the loop moves on, so the row it stops at, normally the ending row,
    // isn't counted.
    for (;; ++i, ++g_rows) {
        const void* r = bytes(rows) + 44 * i;  // 44-byte rows
        g_where = g_gauge + " mouse row " + std::to_string(i);
        uint32_t kind = u32(r, 0);
        same(kind, d[i].kind, 0, "kind");
        same(i32(r, 4), d[i].x, 4, "x");
        same(i32(r, 8), d[i].y, 8, "y");
        same(i32(r, 12), d[i].width, 12, "width");
        same(i32(r, 16), d[i].height, 16, "height");
        same(i32(r, 20), d[i].cursor, 20, "cursor");
        same(i32(r, 24), d[i].help_id, 24, "help id");
        same(u32(r, 28), d[i].event_mask, 28, "mouse flags");
        // Compared with 0 rather than with the declaration: a row that sent an event by itself
        // would be a fault even if declared so.
        same(i32(r, 32), 0, 32, "event id (every action goes through a function)");
        zero(r, 40, 44, "api data");
        if (i == 0) expect(kind == host::kMouseParent, "the list does not start with a parent row");
        // The child rows are the clickable areas, so they need a function, an event mask and a
        // real area, whatever the declaration says.
        if (kind == host::kMouseChild) {
            ++children;
            callback(ptr(r, 36), true, 36, "mouse function");
            expect(u32(r, 28) != 0, "a child row that takes no mouse event");
            expect(i32(r, 12) > 0 && i32(r, 16) > 0, "a child row of no area");
            expect(i32(r, 20) >= -1 && i32(r, 20) <= 7, "cursor @20 is no host cursor");
        } else {
            // Parent and ending rows may go without a function; here it only has to be set where
            // the declaration sets it.
            callback(ptr(r, 36), d[i].function != nullptr, 36, "mouse function");
        }
        // Stops at the ending row, at the first kind that differs, since the two lists are then
        // out of step, or after 200 rows if no end turns up.
        if (kind == host::kMouseListEnd || kind != d[i].kind || i > 200) break;
    }
    // Looks at the row where the loop stopped, so leaving it for either of the other two reasons
    // shows up here as well.
    expect(u32(bytes(rows) + 44 * i, 0) == host::kMouseListEnd, "the list does not end with a row of kind 0");
    // The shortest list allowed has the parent at 0, its end at 1 and the list end at 2, hence i
    // >= 2; that test also keeps i - 1 from wrapping below zero.
    expect(i >= 2 && u32(bytes(rows) + 44 * (i - 1), 0) == host::kMouseParentEnd,
           "the row before the end of the list is not the end of the parent");
    // A negative declared_children leaves the number of child rows uncompared.
    if (declared_children >= 0) same(children, declared_children, 0, "child rows");
}

// One of the three signs is enough: a callback, a mouse list, or a root that has children. The
// order of the tests keeps null pointers from being followed.
bool built(const host::GaugeHeader& h) {
    return h.callback || h.mouse_rects || (h.elements && h.elements[0] && h.elements[0]->children);
}

}  // namespace

// Exits with 0 when nothing is wrong, 1 for faults or absent exports, and 2 when the check
// couldn't run at all.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestova-layout-check MODULE\n");
        return 2;
    }
    // A full load, not one as a data file: the loader relocates the image, so the pointers stored
    // in its records are real addresses that can be followed here.
    HMODULE module = LoadLibraryA(argv[1]);
    if (!module) {
        std::fprintf(stderr, "cannot load %s (error %lu)\n", argv[1], GetLastError());
        return 2;
    }
    g_base = reinterpret_cast<uintptr_t>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    // The module handle is the address of the image, which starts with the DOS header; e_lfanew
    // leads from there to the PE headers, and SizeOfImage gives the length in memory. The 32-bit
    // header type fits a 32-bit module only.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes(module) + dos->e_lfanew);
    g_end = g_base + nt->OptionalHeader.SizeOfImage;
    const void* linkage = reinterpret_cast<const void*>(GetProcAddress(module, "Linkage"));
    const void* imports = reinterpret_cast<const void*>(GetProcAddress(module, "ImportTable"));
    if (!linkage || !imports) {
        std::printf("  %s exports no Linkage or ImportTable\n", argv[1]);
        return 1;
    }

    g_where = "ImportTable";
    same(u32(imports, 0), 0x0Fu, 0, "panels id");
    zero(imports, 4, 16, "function table pointer (the host's) and the ending pair");

    g_where = "Linkage";
    same(u32(linkage, 0), 0x13u, 0, "module id");
    callback(ptr(linkage, 4), true, 4, "init");
    expect(ptr(linkage, 8) == ptr(linkage, 4), "deinit @8 is not the init routine");
    zero(linkage, 12, 20, "module flags and priority");
    same(u32(linkage, 20), 0x800u, 20, "module version");

    const void* first_routines = nullptr;
    uint32_t gauges = 0;
    // The gauge pointers start at 24 and end with a null, so gauge 3 is at 36. The limit of 200
    // ends the walk if there is no null.
    for (; gauges < 200 && ptr(linkage, 24 + 4 * gauges); ++gauges) {
        const void* h = ptr(linkage, 24 + 4 * gauges);
        if (gauges >= 87) break;
        // The module's gauge is matched to the declared one by position alone, so Linkage,
        // kGaugeHeaders and kGaugeRows have to keep the same order.
        const host::GaugeHeader& d = *kestova::module::kGaugeHeaders[gauges];
        const kestova::module::GaugeRow& row = kestova::module::kGaugeRows[gauges];
        g_gauge = g_where = std::string("gauge ") + row.name;
        expect(in_module(h), "header points outside the module");
        same(u32(h, 0), 0x320u, 0, "header version");
        const char* name = static_cast<const char*>(ptr(h, 4));
        expect(name && in_module(name) && std::strcmp(name, row.name) == 0, "name @4 is not the gauge's");
        // Seven pointers, at 12, 16 and so on up to 36; together they are the 28 bytes compared
        // with the first gauge's below.
        for (size_t o = 12; o <= 36; o += 4) callback(ptr(h, o), true, o, "element-list routine");
        if (!first_routines) first_routines = h;
        expect(std::memcmp(bytes(h) + 12, bytes(first_routines) + 12, 28) == 0,
               "element-list routines differ from the first gauge's");
        zero(h, 40, 44, "reserved word");
        same(u32(h, 44), row.size_x_mm, 44, "size_x_mm");
        zero(h, 48, 80, "size y, adjustments, reserved words and position");
        callback(ptr(h, 80), d.mouse_rects != nullptr, 80, "mouse rectangle list");
        callback(ptr(h, 84), d.callback != nullptr, 84, "gauge callback");
        zero(h, 88, 252, "user data, parameters, usage and the host's fields");

        const void* list = ptr(h, 8);
        expect(list && in_module(list), "element list @8 missing");
        if (list) {
            // The list ends with a null, so one root means entry 0 is set and the entry at 4 is
            // null.
            expect(ptr(list, 0) != nullptr && ptr(list, 4) == nullptr, "the element list holds not exactly one root");
            if (ptr(list, 0)) {
                expect(u32(ptr(list, 0), 0) == 0, "the root is not a static image");
                check_element(ptr(list, 0), d.elements[0], h, "0", 0);
            }
        }
        // check_element has left the path of an element in g_where; the mouse checks are about the
        // gauge itself.
        g_where = g_gauge;
        if (ptr(h, 80) && d.mouse_rects) {
            expect(in_module(ptr(h, 80)), "mouse list @80 points outside the module");
            check_mouse(ptr(h, 80), d.mouse_rects, built(d) ? row.mouse_rects : -1);
        }
    }
    g_where = "Linkage";
    same(gauges, 87u, 24, "gauges before the null");

    if (g_faults) {
        std::printf("  layout: %d faults\n", g_faults);
        return 1;
    }
    std::printf("%u gauges, %d elements, %d mouse rows, %d needle rows at the host's offsets\n", gauges, g_elements,
                g_rows, g_table_rows);
    return 0;
}
