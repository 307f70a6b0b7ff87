// The records the panel host and the gauge module exchange: our own definitions, shared by the
// module and by the cockpit bench. The host reads these records field by field, so their order
// and widths are fixed; the 32-bit Windows build pins the layout with static assertions below.
//
// Everything here is plain data: no constructors, so that the module can define its element
// trees, mouse rectangles and gauge headers as static tables.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define KESTOVA_HOSTCALL __stdcall
#else
#define KESTOVA_HOSTCALL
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
// Elements. Every element begins with the common header; the module touches at run time only its
// image-flags word.
enum class ElementKind : uint32_t {
    StaticImage = 1,
    Needle = 2,
    String = 3,
    Slider = 4,
    Icon = 5,
    MovingImage = 6,
    Sprite = 7,
};

// Image-flags word.
inline constexpr uint32_t kImageTransparent = 0x00000001;  // colour 0 is see-through
inline constexpr uint32_t kImageErase = 0x00000002;        // erase behind the image each frame
inline constexpr uint32_t kImageBright = 0x00000004;       // drawn at full brightness (night lit)
inline constexpr uint32_t kImageHidden = 0x40000000;       // hides this element, not its children
inline constexpr uint32_t kImageCanvas = 0x80000000;       // the host gives this image a surface

struct ElementHeader;
using ElementList = ElementHeader**;  // null-terminated
using ElementCallback = double(KESTOVA_HOSTCALL*)(ElementHeader* element);

struct ElementHeader {
    ElementKind kind;
    uint32_t resource;     // bitmap resource number (icons: the first of their images)
    int32_t x;             // position on the gauge background, pixels
    int32_t y;
    uint32_t image_flags;  // see kImage*
    ElementList children;  // null-terminated list of child elements, or null
};

// A drawing surface the host creates for a static image with kImageCanvas. On Windows `context`
// is the device context with a DIB selected into it; other hosts put their own handle there.
struct CanvasSurface {
    void* context;
    void* pixels;  // 32-bit pixels, top-down, `width` per row
    int32_t width;
    int32_t height;
};

struct StaticImage {
    ElementHeader header;
    int32_t width;   // size of the picture; the host's bitmap gives it when 0
    int32_t height;
    CanvasSurface surface;  // filled by the host for canvas images
};

// One calibration row of a needle: the pixel point on the dial face that the needle points at
// when the element's value equals `value`.
struct NeedlePoint {
    int32_t x;
    int32_t y;
    double value;
};

struct Needle {
    ElementHeader header;
    ElementCallback value;
    int32_t pivot_x;  // rotation centre on the gauge background
    int32_t pivot_y;
    int32_t axis_x;   // the point of the needle image that lies on the rotation centre
    int32_t axis_y;
    const NeedlePoint* table;
    uint32_t table_rows;
    double max_degrees_per_tick;
};

struct String {
    ElementHeader header;
    ElementCallback value;  // also writes the text into `buffer`
    int32_t width;
    int32_t height;
    const char* font;
    uint32_t weight;
    uint32_t charset;
    uint32_t text_rgb;       // 0x00BBGGRR, as the platform's colour words
    uint32_t background_rgb;
    uint32_t highlight_rgb;
    uint32_t char_count;     // the field width; `buffer` holds char_count + 1 bytes
    char* buffer;
};

struct Slider {
    ElementHeader header;
    ElementCallback x_value;  // null: no horizontal movement
    ElementCallback y_value;
    double x_scale;  // pixels per unit of value
    double y_scale;
};

struct Icon {
    ElementHeader header;
    ElementCallback value;  // image index 0 .. state_count-1, from header.resource onwards
    uint32_t state_count;
};

struct MovingImage {
    ElementHeader header;
    ElementCallback x_value;
    ElementCallback y_value;
    double x_scale;
    double y_scale;
    uint32_t mask_resource;  // window through which the image is seen; 0 none
};

struct Sprite {
    ElementHeader header;
    ElementCallback x_value;
    ElementCallback y_value;
    ElementCallback rotation;  // degrees
    double x_scale;            // pixels per unit
    double y_scale;
    double rotation_scale;
    double draw_scale_x;       // the picture's own scale
    double draw_scale_y;
    int32_t axis_x;            // the point of the picture that lies on the element position
    int32_t axis_y;
};

// ---------------------------------------------------------------------------------------------
// Mouse rectangles: a parent, its children, an end marker.
enum MouseRectKind : uint32_t { kMouseParent = 1, kMouseChild = 2, kMouseEnd = 3 };

enum Cursor : int32_t {
    kCursorNone = -1,
    kCursorUp = 1,
    kCursorDown = 2,
    kCursorLeft = 3,
    kCursorRight = 4,
    kCursorHand = 5,
};

inline constexpr uint32_t kMouseLeftClick = 0x20000000;
inline constexpr uint32_t kMouseRepeat = 0x00200000;  // repeat while held
inline constexpr uint32_t kMouseLeftDrag = 0x00800000;
inline constexpr uint32_t kMouseLeftRelease = 0x00020000;

struct MousePoint {
    int32_t x;
    int32_t y;
};

using MouseFunction = int32_t(KESTOVA_HOSTCALL*)(MousePoint* point, uint32_t flags);

struct MouseRect {  // 11 words
    uint32_t kind;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t cursor;
    uint32_t help_id;
    uint32_t event_mask;
    uint32_t event_id;  // always 0: every action goes through the mouse function
    MouseFunction function;
    uintptr_t extra;
};

// ---------------------------------------------------------------------------------------------
// Gauge header.
struct GaugeHeader;
using GaugeCallback = void(KESTOVA_HOSTCALL*)(GaugeHeader* gauge, uint32_t service, uint32_t extra);
using ListRoutine = void(KESTOVA_HOSTCALL*)();
using ListRoutineWithWord = void(KESTOVA_HOSTCALL*)(uint32_t extra);

inline constexpr uint32_t kGaugeHeaderVersion = 0x320;

struct GaugeHeader {
    uint32_t version;
    const char* name;
    ElementList elements;  // exactly one root: the background image
    ListRoutine query;
    ListRoutineWithWord install;
    ListRoutine initialize;
    ListRoutine update;
    ListRoutineWithWord generate;
    ListRoutine draw;
    ListRoutine kill;
    uint32_t reserved1;
    uint32_t size_x_mm;
    uint32_t size_y_mm;
    uint32_t x_adjust;
    uint32_t y_adjust;
    uint32_t reserved2;
    uint32_t reserved3;
    uint32_t position_x;
    uint32_t position_y;
    uint32_t reserved4;
    MouseRect* mouse_rects;
    GaugeCallback callback;
    uintptr_t user_data;
    const char* parameters;
    const char* usage;
    uint32_t reserved5[8];
};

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
// Simulator-variable record. The host's look-up operation fills `value` with the current value of
// `token`: a 64-bit float, or an integer of the variable's own width.
union VarValue {
    double d;
    int64_t i64;
    int32_t i32;
    uint32_t u32;
    uint8_t bytes[8];
};

enum class VarType : uint32_t { Float64 = 1, Int32 = 2 };

struct SimVarRecord {
    uint32_t token;
    void* variable;
    VarType type;
    VarValue value;
    VarValue previous;
};

// ---------------------------------------------------------------------------------------------
// The host's panel function table: an array of slots. The module uses only these.
enum Slot : uint32_t {
    kSlotElementQuery = 24,
    kSlotElementInstall = 25,
    kSlotElementInitialize = 26,
    kSlotElementUpdate = 27,
    kSlotElementGenerate = 28,
    kSlotElementDraw = 29,
    kSlotElementKill = 31,
    kSlotTriggerKeyEvent = 36,
    kSlotLookupVariable = 40,
    kSlotOpenPanelWindow = 46,
    kSlotCount = 64,
};

using ElementListOp = void(KESTOVA_HOSTCALL*)(ElementHeader* root);
using ElementListOpWithWord = void(KESTOVA_HOSTCALL*)(ElementHeader* root, uint32_t extra);
using TriggerKeyEventOp = int32_t(KESTOVA_HOSTCALL*)(uint32_t event, uint32_t value);
using LookupVariableOp = void(KESTOVA_HOSTCALL*)(SimVarRecord* record);
using OpenPanelWindowOp = int32_t(KESTOVA_HOSTCALL*)(uint32_t ident);

struct PanelFunctionTable {
    void* slots[kSlotCount];
};

// Key events are 0x10000 + n.
inline constexpr uint32_t kKeyEventBase = 0x10000;

#if defined(_WIN32) && !defined(_WIN64)
// The 32-bit layout the host reads.
static_assert(sizeof(ElementHeader) == 24);
static_assert(sizeof(MouseRect) == 11 * 4);
static_assert(offsetof(GaugeHeader, version) == 0);
static_assert(offsetof(GaugeHeader, name) == 4);
static_assert(offsetof(GaugeHeader, elements) == 8);
static_assert(offsetof(GaugeHeader, query) == 12);
static_assert(offsetof(GaugeHeader, kill) == 36);
static_assert(offsetof(GaugeHeader, reserved1) == 40);
static_assert(offsetof(GaugeHeader, size_x_mm) == 44);
static_assert(offsetof(GaugeHeader, mouse_rects) == 80);
static_assert(offsetof(GaugeHeader, callback) == 84);
static_assert(offsetof(Linkage, gauges) == 24);
static_assert(sizeof(Linkage) == 24 + 88 * 4);
static_assert(sizeof(ImportTable) == 16);
static_assert(offsetof(SimVarRecord, token) == 0);
static_assert(offsetof(SimVarRecord, variable) == 4);
static_assert(offsetof(SimVarRecord, type) == 8);
static_assert(offsetof(SimVarRecord, value) == 16);  // 8-byte aligned, as the host's compiler lays it
static_assert(offsetof(SimVarRecord, previous) == 24);
static_assert(sizeof(SimVarRecord) == 32);
static_assert(offsetof(PanelFunctionTable, slots) + kSlotLookupVariable * 4 == 160);
#endif

}  // namespace kestova::host
