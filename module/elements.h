// Static element definitions: each builder fills exactly the fields a gauge declares for its
// element kind and leaves every field the host keeps for itself zero. Gauge files and the panel
// kit build their trees through these, so the rules of the host's records live in one place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "module/host_interface.h"

namespace kestova::module {

// The place of `element` among `count` records laid out one after another from `first`: an
// element within the n-th record (or any part of it) is at place n, and one outside them all at
// -1. Elements of one kind that share a callback find what they show by where they stand.
template <class Record>
std::ptrdiff_t place_among(const Record* first, size_t count, const host::ElementHeader* element) {
    const uintptr_t from_first = reinterpret_cast<uintptr_t>(element) - reinterpret_cast<uintptr_t>(first);
    const size_t place = from_first / sizeof(Record);
    return place < count ? static_cast<std::ptrdiff_t>(place) : -1;
}

constexpr host::ElementHeader element_header(host::ElementKind kind, uint32_t resource, int32_t x, int32_t y,
                                             uint32_t flags, host::ElementList children,
                                             host::PixelPoint picture_point = {0, 0}) {
    host::ElementHeader h{};
    h.kind = kind;
    h.resource = resource;
    h.position = {x, y};
    h.picture_point = picture_point;
    h.children = children;
    h.image_flags = flags;
    return h;
}

constexpr host::StaticImage static_image(uint32_t resource, int32_t x, int32_t y, uint32_t flags = 0,
                                         host::ElementList children = nullptr) {
    host::StaticImage e{};
    e.header = element_header(host::ElementKind::StaticImage, resource, x, y, flags, children);
    return e;
}

// An icon whose callback returns the index of the picture to show, `count` pictures from
// `first_resource` on.
constexpr host::Icon icon(uint32_t first_resource, int32_t x, int32_t y, int32_t count, host::ElementCallback value,
                          uint32_t flags, host::ElementList children = nullptr) {
    host::Icon e{};
    e.header = element_header(host::ElementKind::Icon, first_resource, x, y, flags, children);
    e.switch_type = host::kIconSetIndex;
    e.icon_count = count;
    e.value = value;
    return e;
}

struct TextStyle {
    const char* font;
    int32_t weight;
    uint8_t charset;
    uint32_t text_rgb;  // 0x00BBGGRR
    uint32_t background_rgb;
    uint32_t highlight_rgb;
    uint32_t format;  // host::kText* words
};

// A text cell of `chars` characters; the callback writes the text into the host's buffer.
constexpr host::String string(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t chars,
                              host::ElementCallback value, const TextStyle& style, int32_t char_height,
                              uint32_t flags = 0, host::ElementList children = nullptr) {
    host::String e{};
    e.header = element_header(host::ElementKind::String, host::kNoResource, x, y, flags, children);
    e.box = {width, height};
    e.max_length = chars;
    e.text_rgb = style.text_rgb;
    e.background_rgb = style.background_rgb;
    e.highlight_rgb = style.highlight_rgb;
    for (uint32_t i = 0; style.font && style.font[i] && i + 1 < host::kFontNameSize; ++i) e.font_name[i] = style.font[i];
    e.font_weight = style.weight;
    e.font_charset = style.charset;
    e.char_height = char_height;
    e.text_format = style.format;
    e.value = value;
    return e;
}

// A needle turning about `pivot` (on the background), its picture's `axis` on the pivot, pointing
// along `table` (rows in dial order) and turning at most `max_degrees_per_tick` a tick.
constexpr host::Needle needle(uint32_t resource, host::PixelPoint pivot, host::PixelPoint axis,
                              host::ElementCallback value, host::NeedleRow* table, uint32_t rows,
                              int32_t max_degrees_per_tick, uint32_t flags = 0,
                              host::ElementList children = nullptr) {
    host::Needle e{};
    e.header = element_header(host::ElementKind::Needle, resource, pivot.x, pivot.y, flags, children, axis);
    e.value = value;
    e.table = table;
    e.table_rows = rows;
    e.max_degrees_per_tick = max_degrees_per_tick;
    return e;
}

// Moves `scale` pixels per unit of each callback's value (a null callback: no movement that way).
constexpr host::Slider slider(uint32_t resource, int32_t x, int32_t y, host::ElementCallback value_x, double scale_x,
                              host::ElementCallback value_y, double scale_y, uint32_t flags = 0,
                              host::ElementList children = nullptr) {
    host::Slider e{};
    e.header = element_header(host::ElementKind::Slider, resource, x, y, flags, children);
    e.value_x = value_x;
    e.scale_x = scale_x;
    e.value_y = value_y;
    e.scale_y = scale_y;
    return e;
}

struct Range {
    double min;
    double max;
};

// A picture seen through the element's window, shifted across its range of values.
constexpr host::MovingImage moving_image(uint32_t resource, int32_t x, int32_t y, host::ElementCallback value_x,
                                         Range range_x, host::ElementCallback value_y, Range range_y,
                                         uint32_t flags = 0, host::ElementList children = nullptr) {
    host::MovingImage e{};
    e.header = element_header(host::ElementKind::MovingImage, resource, x, y, flags, children);
    e.value_x = value_x;
    e.min_x = range_x.min;
    e.max_x = range_x.max;
    e.value_y = value_y;
    e.min_y = range_y.min;
    e.max_y = range_y.max;
    return e;
}

struct SpriteAxis {
    host::ElementCallback value;
    double scale;
};

// A picture whose `centre` lies on (x, y), shifted and turned by its three callbacks.
constexpr host::Sprite sprite(uint32_t resource, int32_t x, int32_t y, host::PixelPoint centre,
                              float texture_scale_x, float texture_scale_y, SpriteAxis along_x, SpriteAxis along_y,
                              SpriteAxis rotation, uint32_t flags = 0, host::ElementList children = nullptr) {
    host::Sprite e{};
    e.header = element_header(host::ElementKind::Sprite, resource, x, y, flags, children, centre);
    e.texture_scale_x = texture_scale_x;
    e.texture_scale_y = texture_scale_y;
    e.value_x = along_x.value;
    e.scale_x = along_x.scale;
    e.value_y = along_y.value;
    e.scale_y = along_y.scale;
    e.value_rotation = rotation.value;
    e.scale_rotation = rotation.scale;
    return e;
}

}  // namespace kestova::module
