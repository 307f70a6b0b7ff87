// The records the panel host and the gauge module exchange: our own definitions, shared by the
// module and by the cockpit bench. The host reads and writes these records at fixed byte offsets,
// so every field below sits where the host looks for it; the 32-bit Windows build pins each
// offset and size with static assertions at the end of this file.
//
// Who fills what: the module's static definitions fill the fields a gauge declares (kind,
// resource, position, picture point, child list, flags, tokens, callbacks, tables, rates,
// scales, counts, string boxes, colours and fonts). Everything the host keeps for itself (image
// sets, save buffers, device contexts, previous values, text buffers, working points) is left
// zero by the module and never read by it, with two exceptions the host hands over on purpose:
// a string's text buffer (the callback writes its text there) and a canvas image's device
// context and picture (the EFIS displays paint on them).
//
// Packing is 4 bytes in the 32-bit build, as the host lays its records out: an 8-byte double
// lands on the next multiple of 4. The Linux build keeps the same fields in the same order with
// its native pointer size and alignment.
//
// Everything here is plain data: no constructors, so that the module can define its element
// trees, mouse rectangles and gauge headers as static tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(_WIN32)
#define KESTOVA_HOSTCALL __stdcall
#else
#define KESTOVA_HOSTCALL
#endif

#if defined(__SIZEOF_POINTER__) && __SIZEOF_POINTER__ == 4
#define KESTOVA_HOST_PACKED 1
#pragma pack(push, 4)
#endif

namespace kestova::host {

// ---------------------------------------------------------------------------------------------
// Services the host sends to a gauge callback.
enum Service : uint32_t {
    kServiceInstall = 2,     // before the gauge is installed: read settings, set initial state
    kServiceInitialize = 4,  // before initialize
    kServiceUpdate = 6,      // once per panel tick
    kServicePreDraw = 10,    // before draw: the vector displays paint here
    kServiceKill = 12,       // before the gauge is killed: write settings back
};

// ---------------------------------------------------------------------------------------------
// Small nested records.
struct PixelPoint {
    int32_t x;
    int32_t y;
};

struct PixelBox {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// A picture as the host keeps it. The module reads one only for a canvas image (its size and
// pixels); everything else about pictures is the host's.
enum ImageFormat : uint16_t {
    kImageMono8 = 0,
    kImageIndexed8 = 1,
    kImage1555 = 2,
    kImage565 = 3,
    kImage4444 = 4,
    kImage24 = 5,
    kImage32 = 6,       // no alpha
    kImage32Alpha = 7,
    kImageDxt1 = 8,
    kImageDxt3 = 9,
    kImagePerturbation = 10,
};

struct ImageRecord {
    uint16_t format;  // ImageFormat
    uint16_t flags;
    PixelPoint size;  // pixels
    uint32_t pitch;   // bytes per row
    void* palette;
    uint32_t length;  // bytes of pixels
    void* pixels;
    void* device_surface;
};

// The pictures the host made for an element. Host-filled; zero in every definition.
struct ImageSet {
    ImageRecord* final_image;
    ImageRecord* source_image;
    void* reserved1;
    void* reserved2;
};

// One row of an element's failure table.
struct FailureRecord {
    uint32_t key;
    uint32_t action;
    void* reserved;
};

// ---------------------------------------------------------------------------------------------
// Simulator-variable record. The module sets the token; the host's look-up fills the rest: a
// pointer to its own variable (the module never reads it), the type code, and the value, either
// a double or an integer of the type's width in the value's first bytes.
enum class VarType : uint32_t {
    None = 0,
    Bool8 = 1, UInt8 = 2, SInt8 = 3, Flags8 = 4, Enum8 = 5,
    Bool16 = 6, Angle16 = 7, UInt16 = 8, SInt16 = 9, UFixed16 = 10, SFixed16 = 11, Flags16 = 12,
    Enum16 = 13, Bcd16 = 14, Bco16 = 15, Var16 = 16,
    Bool32 = 17, Angle32 = 18, UInt32 = 19, SInt32 = 20, UFixed32 = 21, SFixed32 = 22, Flags32 = 23,
    Enum32 = 24, Var32 = 25,
    Angle48 = 26, SInt48 = 27, UFixed48 = 28, SFixed48 = 29,
    UInt64 = 30, SInt64 = 31, SFixed64 = 32, Float64 = 33,
    Bool = 34, Flags = 35, Enum = 36,
    Void = 37, PointerVoid = 38,
    PointerUInt32 = 39, PointerSInt32 = 40, PointerFloat64 = 41,
    Max = 42,
};

union VarValue {
    double d;
    int64_t i64;
    int32_t i32;
    uint32_t u32;
    void* pointer;
    uint8_t bytes[8];
};

struct VarRecord {
    uint32_t token;
    void* variable;  // the host's own
    VarType type;
    VarValue value;
    VarValue previous;  // the host's own
};
using SimVarRecord = VarRecord;

using VarCallback = double(KESTOVA_HOSTCALL*)(VarRecord* record);
using NumberFunction = double(KESTOVA_HOSTCALL*)(double value);

// ---------------------------------------------------------------------------------------------
// Elements. Every element begins with the common header; at run time the module touches only its
// image-flags word.
enum class ElementKind : uint32_t {
    StaticImage = 0,
    Needle = 1,
    String = 2,
    Slider = 3,
    Icon = 4,
    MovingImage = 5,
    Sprite = 6,
};

// Image-flags word: drawing options fixed in the definition (bits 0 to 16), then run-time state.
inline constexpr uint32_t kImageTransparent = 0x00000001;  // colour 0 is see-through
inline constexpr uint32_t kImageErase = 0x00000002;        // erase behind the image each frame
inline constexpr uint32_t kImageBright = 0x00000004;       // drawn at full brightness (night lit)
inline constexpr uint32_t kImageCanvas = 0x00000020;       // the host makes a drawing surface
inline constexpr uint32_t kImageHideSubtree = 0x02000000;  // the host's: this element and below
inline constexpr uint32_t kImageHidden = 0x40000000;       // hides this element, not its children
inline constexpr uint32_t kImageOnScreen = 0x80000000;     // the host's: picture is on the panel

// A string element has no bitmap.
inline constexpr uint32_t kNoResource = 0xFFFFFFFF;  // -1 as the host reads it

struct GaugeHeader;
struct ElementHeader;
struct MouseRect;
using ElementList = ElementHeader**;  // null-terminated
using ElementCallback = double(KESTOVA_HOSTCALL*)(ElementHeader* element);

struct ElementHeader {
    ElementKind kind;
    uint32_t resource;            // bitmap resource number (icons: the first of their pictures)
    PixelPoint position;          // on the gauge background (needles: the rotation centre)
    PixelPoint previous_position; // the host's own
    PixelPoint picture_point;     // point of the own picture on `position` (needle axis, sprite centre)
    GaugeHeader* gauge;           // the owning gauge; linked when the module loads
    ElementHeader* previous;      // the host's own
    ElementList children;         // null-terminated list of child elements, or null
    const FailureRecord* failures;
    uint32_t image_flags;         // see kImage*
    uint32_t special_flags;       // aircraft special instrumentation; 0 in this cockpit
    uint32_t reserved;
};

struct StaticImage {
    ElementHeader header;
    ImageSet image;       // the host's; a canvas image's picture: size and pixels of its surface
    void* save_buffer;
    void* device_context; // made by the host for kImageCanvas; where the EFIS displays paint
    void* bitmap;         // the section selected into that context
    void* reserved1;
    void* reserved2;
};

// One calibration row of a needle: the dial point the needle points at when the element's value
// equals `value`. `degrees` is the host's (it may work the angle out into it), so tables live in
// writable memory.
struct NeedleRow {
    PixelPoint point;
    double value;
    double degrees;
};

struct Needle {
    ElementHeader header;
    VarRecord source;  // token only; 0 for a needle driven by its callback
    VarCallback source_callback;
    NumberFunction display_function;
    NumberFunction angle_function;
    NumberFunction lag_function;
    PixelPoint reference;
    NeedleRow* table;
    uint32_t table_rows;
    int32_t max_degrees_per_tick;
    double readout_goal;
    double theta_goal;
    double theta;
    PixelPoint reference_old;
    PixelPoint working_points[4];
    ImageSet image;
    void* texture;
    uint32_t texture_handle;
    void* save_buffer;
    PixelPoint save_position;
    ElementCallback value;
    PixelPoint save_size;
};

// Text-drawing format words of the platform.
inline constexpr uint32_t kTextCentre = 0x00000001;
inline constexpr uint32_t kTextMiddle = 0x00000004;
inline constexpr uint32_t kTextSingleLine = 0x00000020;

inline constexpr uint32_t kFontNameSize = 32;

struct String {
    ElementHeader header;
    VarRecord sources[3];
    double saved_values[3];
    VarCallback source_callbacks[3];
    NumberFunction source_function;
    char* text;       // the host's text buffer (max_length + 1 bytes); the callback writes there
    char* text_old;
    PixelPoint box;   // width and height of the text cell
    void* string_image;
    void* save_buffer;
    uint32_t text_rgb;        // 0x00BBGGRR, as the platform's colour words
    uint32_t background_rgb;
    uint32_t highlight_rgb;
    void* device_context;
    void* font_handle;
    void* reserved1;
    void* bitmap;
    void* reserved2;
    void* brush;
    void* reserved3;
    char font_name[kFontNameSize];  // inline, not a pointer
    int32_t font_weight;
    uint8_t font_charset;
    uint32_t text_format;    // kText* words
    uint16_t max_length;     // the field width in characters
    uint16_t char_width;
    int16_t selection_start;  // -1 none
    int16_t selection_end;
    void* highlights;
    int32_t saved_sequence;
    int32_t char_height;      // font size, pixels
    ElementCallback value;
    int32_t use_user_colour;
    uint32_t user_colour;
};

struct Slider {
    ElementHeader header;
    VarRecord source_x;
    VarCallback source_x_callback;
    double scale_x;  // pixels per unit of value
    NumberFunction lag_x;
    VarRecord source_y;
    VarCallback source_y_callback;
    double scale_y;
    NumberFunction lag_y;
    ImageSet image;
    void* save_buffer;
    ElementCallback value_x;  // null: no horizontal movement
    ElementCallback value_y;
    double previous_x;
    double previous_y;
};

enum IconSwitch : int32_t {
    kIconSetIndex = 0,          // the value is the picture's index
    kIconSetFromRange = 1,
    kIconStepTo = 3,
    kIconStepToFromRange = 4,
};

struct Icon {
    ElementHeader header;
    VarRecord source;
    VarCallback source_callback;
    int32_t switch_type;  // IconSwitch
    int32_t switch_count;
    double scale;
    int32_t offset;
    int32_t icon_count;   // pictures from header.resource on
    int32_t current_icon;
    int32_t target_icon;
    void* icon_images;
    void* save_buffer;
    ElementCallback value;  // picture index 0 .. icon_count - 1
    int32_t reserved1;
};

struct MovingImage {
    ElementHeader header;
    VarRecord source_x;
    VarCallback source_x_callback;
    double min_x;  // range of the value along x
    double max_x;
    NumberFunction lag_x;
    VarRecord source_y;
    VarCallback source_y_callback;
    double min_y;
    double max_y;
    NumberFunction lag_y;
    double scale_x;   // 0 in the definition: the host derives it
    double scale_y;
    double offset_x;
    double offset_y;
    PixelPoint save_position;
    ImageSet image;
    ImageSet local_mask;
    void* mask;
    void* save_buffer;
    ElementCallback value_x;
    ElementCallback value_y;
    double previous_x;
    double previous_y;
};

struct Sprite {
    ElementHeader header;  // picture_point: the texture centre
    VarRecord source_x;
    VarCallback source_x_callback;
    double scale_x;  // pixels per unit
    VarRecord source_y;
    VarCallback source_y_callback;
    double scale_y;
    VarRecord source_rotation;
    VarCallback source_rotation_callback;
    double scale_rotation;
    float texture_scale_x;  // the picture's own scale
    float texture_scale_y;
    PixelPoint reference;
    PixelPoint reference_old;
    PixelPoint working_points[4];
    PixelPoint working_points_scaled[4];
    ImageSet image;
    void* texture;
    uint32_t texture_handle;
    ImageSet local_mask;
    void* mask;
    void* save_buffer;
    ElementCallback value_x;
    ElementCallback value_y;
    ElementCallback value_rotation;  // degrees
    double previous_x;
    double previous_y;
    double previous_rotation;
};

// ---------------------------------------------------------------------------------------------
// Mouse rectangles: a parent, its children, the end of the parent, and a row of kind 0 that ends
// the list.
enum MouseRectKind : uint32_t {
    kMouseListEnd = 0,
    kMouseParent = 1,
    kMouseChild = 2,
    kMouseParentEnd = 3,
    kMouseUser = 4,
};

enum Cursor : int32_t {
    kCursorNone = -1,
    kCursorNormal = 0,
    kCursorUp = 1,
    kCursorDown = 2,
    kCursorLeft = 3,
    kCursorRight = 4,
    kCursorHand = 5,
    kCursorCrosshair = 6,
    kCursorGrab = 7,
};

inline constexpr uint32_t kMouseLeftClick = 0x20000000;
inline constexpr uint32_t kMouseLeftDrag = 0x00800000;
inline constexpr uint32_t kMouseRepeat = 0x00200000;  // repeat while held
inline constexpr uint32_t kMouseLeftRelease = 0x00020000;

using MousePoint = PixelPoint;

// What the host's first mouse-function argument really points at: the point relative to the
// gauge comes first, so a function that reads only the point sees a plain pixel point.
struct MouseEvent {
    PixelPoint relative;
    GaugeHeader* gauge;  // the rectangle's gauge, as the host's user data
    const MouseRect* rect;
    PixelPoint screen;   // inside the window's client area
    void* reserved;
};

using MouseFunction = int32_t(KESTOVA_HOSTCALL*)(MousePoint* point, uint32_t flags);

struct MouseRect {
    uint32_t kind;  // MouseRectKind
    int32_t x;      // the rectangle's box, pixels of the gauge background
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t cursor;
    int32_t help_id;
    uint32_t event_mask;
    int32_t event_id;  // always 0: every action goes through the mouse function
    MouseFunction function;
    void* api_data;    // the host's
};

constexpr MouseRect mouse_parent_end() { return {kMouseParentEnd, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr}; }
constexpr MouseRect mouse_list_end() { return {kMouseListEnd, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr}; }

// ---------------------------------------------------------------------------------------------
// Gauge header.
using GaugeCallback = void(KESTOVA_HOSTCALL*)(GaugeHeader* gauge, uint32_t service, uint32_t extra);
using ListRoutine = void(KESTOVA_HOSTCALL*)();
using ListRoutineWithHandle = void(KESTOVA_HOSTCALL*)(void* resource_file);
using ListRoutineWithWord = void(KESTOVA_HOSTCALL*)(uint32_t phase);
using HeaderSizeCallback = void (*)(GaugeHeader* gauge, uint32_t* size);
using HeaderBufferCallback = void (*)(GaugeHeader* gauge, uint8_t* buffer);
using HeaderBufferQuery = bool (*)(GaugeHeader* gauge, uint8_t* buffer);

// The oldest header version still read; it defines the whole record below.
inline constexpr uint32_t kGaugeHeaderVersion = 0x320;

struct Guid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};

struct GaugeHeader {
    uint32_t version;
    const char* name;
    ElementList elements;  // exactly one root: the background image
    ListRoutine query;
    ListRoutineWithHandle install;
    ListRoutine initialize;
    ListRoutine update;
    ListRoutineWithWord generate;
    ListRoutine draw;
    ListRoutine kill;
    void* reserved1;
    uint32_t size_x_mm;
    uint32_t size_y_mm;
    float x_adjust;
    float y_adjust;
    void* reserved2;
    void* reserved3;
    PixelPoint position;
    void* reserved4;
    MouseRect* mouse_rects;
    GaugeCallback callback;
    uint32_t user_data;
    const char* parameters;
    const char* usage;
    int32_t reserved5;
    void* reserved6;
    PixelPoint size;  // the host's
    double user_area[10];  // the gauge's own notes (see kUserArea*)
    uint32_t flags;   // the host's gauge flags (hidden, blinking, ...)
    void* reserved7;
    Guid guid;
    uint32_t key_id;
    HeaderSizeCallback serialize_size;
    HeaderBufferCallback serialize;
    HeaderBufferQuery deserialize;
    HeaderSizeCallback event_size;
    HeaderBufferQuery process_event;
    PixelPoint original_position;
};

// What the module keeps in a header's user area. A note lives with the header rather than with
// the callback, because the gauges of a family share one callback.
inline constexpr int kUserAreaUpdatedInPass = 0;  // the host's pass the gauge was last updated in
inline constexpr int kUserAreaDrawnInPass = 1;    // ... and pre-drawn in
inline constexpr int kUserAreaChildCount = 2;     // its root's children counted, plus 1 (0: not yet)
inline constexpr int kUserAreaVisibilitySet = 3;  // the inputs its visibility pass last ran with
                                                  // (0: not since its install)
// A note is a whole number kept in its slot's bits (0 in a zeroed header), read and compared as an
// integer: every gauge checks its notes each time the host calls it, twice a frame.
inline uint64_t note_of(const double& slot) {
    uint64_t value;
    std::memcpy(&value, &slot, sizeof value);
    return value;
}
inline void set_note(double& slot, uint64_t value) { std::memcpy(&slot, &value, sizeof value); }

// ---------------------------------------------------------------------------------------------
// Module linkage and import table.
inline constexpr uint32_t kGaugeCount = 87;
inline constexpr uint32_t kModuleIdentifier = 0x13;
inline constexpr uint32_t kModuleVersion = 0x800;
inline constexpr uint32_t kPanelsImportId = 0x0000000F;

using ModuleRoutine = void(KESTOVA_HOSTCALL*)();

struct Linkage {
    uint32_t module_id;
    ModuleRoutine init;
    ModuleRoutine deinit;
    uint32_t flags;
    uint32_t priority;
    uint32_t version;
    GaugeHeader* gauges[kGaugeCount + 1];  // inline, ends with null
};

struct ImportEntry {
    uintptr_t id;
    void* pointer;
};

struct ImportTable {
    ImportEntry panels;  // id kPanelsImportId; the host writes its function table here
    ImportEntry end;     // a pair of zeros
};

// ---------------------------------------------------------------------------------------------
// The host's panel function table: 86 slots. The module uses only these.
enum Slot : uint32_t {
    kSlotElementQuery = 24,
    kSlotElementInstall = 25,
    kSlotElementInitialize = 26,
    kSlotElementUpdate = 27,
    kSlotElementGenerate = 28,
    kSlotElementDraw = 29,
    kSlotElementErase = 30,  // not used
    kSlotElementKill = 31,
    kSlotTriggerKeyEvent = 36,
    kSlotLookupVariable = 40,
    kSlotOpenPanelWindow = 46,
    kSlotCount = 86,
};

using ElementListOp = void(KESTOVA_HOSTCALL*)(ElementHeader* root);
using ElementListInstallOp = void(KESTOVA_HOSTCALL*)(ElementHeader* root, void* resource_file);
using ElementListOpWithWord = void(KESTOVA_HOSTCALL*)(ElementHeader* root, uint32_t phase);
using TriggerKeyEventOp = uint32_t(KESTOVA_HOSTCALL*)(uint32_t event, uint32_t value);
using LookupVariableOp = void(KESTOVA_HOSTCALL*)(VarRecord* record);
using OpenPanelWindowOp = int32_t(KESTOVA_HOSTCALL*)(uint32_t ident);

struct PanelFunctionTable {
    void* slots[kSlotCount];
};

// Key events are 0x10000 + n.
inline constexpr uint32_t kKeyEventBase = 0x10000;

#if defined(_WIN32) && !defined(_WIN64)
// The 32-bit layout the host reads, offset by offset.
static_assert(sizeof(PixelPoint) == 8 && sizeof(PixelBox) == 16);
static_assert(sizeof(ImageRecord) == 32);
static_assert(offsetof(ImageRecord, size) == 4 && offsetof(ImageRecord, pitch) == 12);
static_assert(offsetof(ImageRecord, palette) == 16 && offsetof(ImageRecord, length) == 20);
static_assert(offsetof(ImageRecord, pixels) == 24 && offsetof(ImageRecord, device_surface) == 28);
static_assert(sizeof(ImageSet) == 16 && sizeof(FailureRecord) == 12);

static_assert(sizeof(VarRecord) == 28);
static_assert(offsetof(VarRecord, token) == 0 && offsetof(VarRecord, variable) == 4);
static_assert(offsetof(VarRecord, type) == 8 && offsetof(VarRecord, value) == 12);
static_assert(offsetof(VarRecord, previous) == 20);

static_assert(sizeof(ElementHeader) == 60);
static_assert(offsetof(ElementHeader, kind) == 0 && offsetof(ElementHeader, resource) == 4);
static_assert(offsetof(ElementHeader, position) == 8 && offsetof(ElementHeader, previous_position) == 16);
static_assert(offsetof(ElementHeader, picture_point) == 24 && offsetof(ElementHeader, gauge) == 32);
static_assert(offsetof(ElementHeader, previous) == 36 && offsetof(ElementHeader, children) == 40);
static_assert(offsetof(ElementHeader, failures) == 44 && offsetof(ElementHeader, image_flags) == 48);
static_assert(offsetof(ElementHeader, special_flags) == 52 && offsetof(ElementHeader, reserved) == 56);

static_assert(sizeof(StaticImage) == 96);
static_assert(offsetof(StaticImage, image) == 60 && offsetof(StaticImage, save_buffer) == 76);
static_assert(offsetof(StaticImage, device_context) == 80 && offsetof(StaticImage, bitmap) == 84);
static_assert(offsetof(StaticImage, reserved1) == 88 && offsetof(StaticImage, reserved2) == 92);

static_assert(sizeof(NeedleRow) == 24);
static_assert(offsetof(NeedleRow, value) == 8 && offsetof(NeedleRow, degrees) == 16);

static_assert(sizeof(Needle) == 236);
static_assert(offsetof(Needle, source) == 60 && offsetof(Needle, source_callback) == 88);
static_assert(offsetof(Needle, display_function) == 92 && offsetof(Needle, angle_function) == 96);
static_assert(offsetof(Needle, lag_function) == 100 && offsetof(Needle, reference) == 104);
static_assert(offsetof(Needle, table) == 112 && offsetof(Needle, table_rows) == 116);
static_assert(offsetof(Needle, max_degrees_per_tick) == 120 && offsetof(Needle, readout_goal) == 124);
static_assert(offsetof(Needle, theta_goal) == 132 && offsetof(Needle, theta) == 140);
static_assert(offsetof(Needle, reference_old) == 148 && offsetof(Needle, working_points) == 156);
static_assert(offsetof(Needle, image) == 188 && offsetof(Needle, texture) == 204);
static_assert(offsetof(Needle, texture_handle) == 208 && offsetof(Needle, save_buffer) == 212);
static_assert(offsetof(Needle, save_position) == 216 && offsetof(Needle, value) == 224);
static_assert(offsetof(Needle, save_size) == 228);

static_assert(sizeof(String) == 324);
static_assert(offsetof(String, sources) == 60 && offsetof(String, saved_values) == 144);
static_assert(offsetof(String, source_callbacks) == 168 && offsetof(String, source_function) == 180);
static_assert(offsetof(String, text) == 184 && offsetof(String, text_old) == 188);
static_assert(offsetof(String, box) == 192 && offsetof(String, string_image) == 200);
static_assert(offsetof(String, save_buffer) == 204 && offsetof(String, text_rgb) == 208);
static_assert(offsetof(String, background_rgb) == 212 && offsetof(String, highlight_rgb) == 216);
static_assert(offsetof(String, device_context) == 220 && offsetof(String, font_handle) == 224);
static_assert(offsetof(String, bitmap) == 232 && offsetof(String, brush) == 240);
static_assert(offsetof(String, reserved3) == 244 && offsetof(String, font_name) == 248);
static_assert(offsetof(String, font_weight) == 280 && offsetof(String, font_charset) == 284);
static_assert(offsetof(String, text_format) == 288 && offsetof(String, max_length) == 292);
static_assert(offsetof(String, char_width) == 294 && offsetof(String, selection_start) == 296);
static_assert(offsetof(String, selection_end) == 298 && offsetof(String, highlights) == 300);
static_assert(offsetof(String, saved_sequence) == 304 && offsetof(String, char_height) == 308);
static_assert(offsetof(String, value) == 312 && offsetof(String, use_user_colour) == 316);
static_assert(offsetof(String, user_colour) == 320);

static_assert(sizeof(Slider) == 192);
static_assert(offsetof(Slider, source_x) == 60 && offsetof(Slider, source_x_callback) == 88);
static_assert(offsetof(Slider, scale_x) == 92 && offsetof(Slider, lag_x) == 100);
static_assert(offsetof(Slider, source_y) == 104 && offsetof(Slider, source_y_callback) == 132);
static_assert(offsetof(Slider, scale_y) == 136 && offsetof(Slider, lag_y) == 144);
static_assert(offsetof(Slider, image) == 148 && offsetof(Slider, save_buffer) == 164);
static_assert(offsetof(Slider, value_x) == 168 && offsetof(Slider, value_y) == 172);
static_assert(offsetof(Slider, previous_x) == 176 && offsetof(Slider, previous_y) == 184);

static_assert(sizeof(Icon) == 140);
static_assert(offsetof(Icon, source) == 60 && offsetof(Icon, source_callback) == 88);
static_assert(offsetof(Icon, switch_type) == 92 && offsetof(Icon, switch_count) == 96);
static_assert(offsetof(Icon, scale) == 100 && offsetof(Icon, offset) == 108);
static_assert(offsetof(Icon, icon_count) == 112 && offsetof(Icon, current_icon) == 116);
static_assert(offsetof(Icon, target_icon) == 120 && offsetof(Icon, icon_images) == 124);
static_assert(offsetof(Icon, save_buffer) == 128 && offsetof(Icon, value) == 132);
static_assert(offsetof(Icon, reserved1) == 136);

static_assert(sizeof(MovingImage) == 268);
static_assert(offsetof(MovingImage, source_x) == 60 && offsetof(MovingImage, source_x_callback) == 88);
static_assert(offsetof(MovingImage, min_x) == 92 && offsetof(MovingImage, max_x) == 100);
static_assert(offsetof(MovingImage, lag_x) == 108 && offsetof(MovingImage, source_y) == 112);
static_assert(offsetof(MovingImage, source_y_callback) == 140 && offsetof(MovingImage, min_y) == 144);
static_assert(offsetof(MovingImage, max_y) == 152 && offsetof(MovingImage, lag_y) == 160);
static_assert(offsetof(MovingImage, scale_x) == 164 && offsetof(MovingImage, scale_y) == 172);
static_assert(offsetof(MovingImage, offset_x) == 180 && offsetof(MovingImage, offset_y) == 188);
static_assert(offsetof(MovingImage, save_position) == 196 && offsetof(MovingImage, image) == 204);
static_assert(offsetof(MovingImage, local_mask) == 220 && offsetof(MovingImage, mask) == 236);
static_assert(offsetof(MovingImage, save_buffer) == 240 && offsetof(MovingImage, value_x) == 244);
static_assert(offsetof(MovingImage, value_y) == 248 && offsetof(MovingImage, previous_x) == 252);
static_assert(offsetof(MovingImage, previous_y) == 260);

static_assert(sizeof(Sprite) == 352);
static_assert(offsetof(Sprite, source_x) == 60 && offsetof(Sprite, source_x_callback) == 88);
static_assert(offsetof(Sprite, scale_x) == 92 && offsetof(Sprite, source_y) == 100);
static_assert(offsetof(Sprite, source_y_callback) == 128 && offsetof(Sprite, scale_y) == 132);
static_assert(offsetof(Sprite, source_rotation) == 140 && offsetof(Sprite, source_rotation_callback) == 168);
static_assert(offsetof(Sprite, scale_rotation) == 172 && offsetof(Sprite, texture_scale_x) == 180);
static_assert(offsetof(Sprite, texture_scale_y) == 184 && offsetof(Sprite, reference) == 188);
static_assert(offsetof(Sprite, reference_old) == 196 && offsetof(Sprite, working_points) == 204);
static_assert(offsetof(Sprite, working_points_scaled) == 236 && offsetof(Sprite, image) == 268);
static_assert(offsetof(Sprite, texture) == 284 && offsetof(Sprite, texture_handle) == 288);
static_assert(offsetof(Sprite, local_mask) == 292 && offsetof(Sprite, mask) == 308);
static_assert(offsetof(Sprite, save_buffer) == 312 && offsetof(Sprite, value_x) == 316);
static_assert(offsetof(Sprite, value_y) == 320 && offsetof(Sprite, value_rotation) == 324);
static_assert(offsetof(Sprite, previous_x) == 328 && offsetof(Sprite, previous_y) == 336);
static_assert(offsetof(Sprite, previous_rotation) == 344);

static_assert(sizeof(MouseRect) == 44);
static_assert(offsetof(MouseRect, x) == 4 && offsetof(MouseRect, y) == 8);
static_assert(offsetof(MouseRect, width) == 12 && offsetof(MouseRect, height) == 16);
static_assert(offsetof(MouseRect, cursor) == 20 && offsetof(MouseRect, help_id) == 24);
static_assert(offsetof(MouseRect, event_mask) == 28 && offsetof(MouseRect, event_id) == 32);
static_assert(offsetof(MouseRect, function) == 36 && offsetof(MouseRect, api_data) == 40);
static_assert(sizeof(MouseEvent) == 28);
static_assert(offsetof(MouseEvent, gauge) == 8 && offsetof(MouseEvent, rect) == 12);
static_assert(offsetof(MouseEvent, screen) == 16 && offsetof(MouseEvent, reserved) == 24);

static_assert(sizeof(Guid) == 16);
static_assert(sizeof(GaugeHeader) == 252);
static_assert(offsetof(GaugeHeader, version) == 0 && offsetof(GaugeHeader, name) == 4);
static_assert(offsetof(GaugeHeader, elements) == 8 && offsetof(GaugeHeader, query) == 12);
static_assert(offsetof(GaugeHeader, install) == 16 && offsetof(GaugeHeader, initialize) == 20);
static_assert(offsetof(GaugeHeader, update) == 24 && offsetof(GaugeHeader, generate) == 28);
static_assert(offsetof(GaugeHeader, draw) == 32 && offsetof(GaugeHeader, kill) == 36);
static_assert(offsetof(GaugeHeader, reserved1) == 40 && offsetof(GaugeHeader, size_x_mm) == 44);
static_assert(offsetof(GaugeHeader, size_y_mm) == 48 && offsetof(GaugeHeader, x_adjust) == 52);
static_assert(offsetof(GaugeHeader, y_adjust) == 56 && offsetof(GaugeHeader, reserved2) == 60);
static_assert(offsetof(GaugeHeader, reserved3) == 64 && offsetof(GaugeHeader, position) == 68);
static_assert(offsetof(GaugeHeader, reserved4) == 76 && offsetof(GaugeHeader, mouse_rects) == 80);
static_assert(offsetof(GaugeHeader, callback) == 84 && offsetof(GaugeHeader, user_data) == 88);
static_assert(offsetof(GaugeHeader, parameters) == 92 && offsetof(GaugeHeader, usage) == 96);
static_assert(offsetof(GaugeHeader, reserved5) == 100 && offsetof(GaugeHeader, reserved6) == 104);
static_assert(offsetof(GaugeHeader, size) == 108 && offsetof(GaugeHeader, user_area) == 116);
static_assert(offsetof(GaugeHeader, flags) == 196 && offsetof(GaugeHeader, reserved7) == 200);
static_assert(offsetof(GaugeHeader, guid) == 204 && offsetof(GaugeHeader, key_id) == 220);
static_assert(offsetof(GaugeHeader, serialize_size) == 224 && offsetof(GaugeHeader, serialize) == 228);
static_assert(offsetof(GaugeHeader, deserialize) == 232 && offsetof(GaugeHeader, event_size) == 236);
static_assert(offsetof(GaugeHeader, process_event) == 240 && offsetof(GaugeHeader, original_position) == 244);

static_assert(offsetof(Linkage, flags) == 12 && offsetof(Linkage, version) == 20);
static_assert(offsetof(Linkage, gauges) == 24);
static_assert(sizeof(Linkage) == 24 + 88 * 4);
static_assert(sizeof(ImportTable) == 16);
static_assert(sizeof(PanelFunctionTable) == 344);
static_assert(kSlotElementQuery * 4 == 96 && kSlotElementKill * 4 == 124);
static_assert(kSlotTriggerKeyEvent * 4 == 144 && kSlotLookupVariable * 4 == 160);
static_assert(kSlotOpenPanelWindow * 4 == 184);
#endif

}  // namespace kestova::host

#if defined(KESTOVA_HOST_PACKED)
#pragma pack(pop)
#undef KESTOVA_HOST_PACKED
#endif
