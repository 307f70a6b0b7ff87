// The printed checklist: clipboard, the eleven card pages, the ten tabs and the two markers.
// Item k of a page (k >= 1) sits on the row where the gauge moves its marker: marker rows are
// 24 px apart from y 84 of the clipboard, and the card lies at (17, 102).
#include <string>
#include <vector>

#include "tools/artwork/draw.h"
#include "tools/artwork/paint.h"

namespace kestova::artwork_tool {
namespace {

// The place of a Page in pages() is its page number. The tab drawing reads only the title and card
// reads only the items, so a title change does not touch the card.
struct Page {
    const char* title;
    std::vector<const char*> items;  // item 1 onward, "CHALLENGE|RESPONSE"; "#TEXT" is a section line
};

const std::vector<Page>& pages() {
    // Built once, on the first call, and handed out by reference. The order matters: the `page`
    // parameter of a resource indexes this table, and row_of names pages 5 (TAXI) and 8 (APPROACH)
    // by number, so a page inserted before them would put their section gaps on other pages.
    static const std::vector<Page> kPages = {
        {"SELECT A CHECKLIST", {}},
        {"PRESTART",
         {"BATTERY|ON", "EXTERNAL POWER|AS REQUIRED", "EMERGENCY LIGHTS|ARMED", "FIRE PROTECTION|TESTED", "FUEL QUANTITY|CHECKED",
          "FUEL PUMPS|ON", "CROSS FEED|OFF", "HYDRAULIC PUMPS|AUTO", "ANTI-ICE|OFF", "PITOT HEAT|ON", "AIR CONDITIONING|SET",
          "PRESSURISATION|SET", "LANDING ELEVATION|SET", "ALTIMETERS|SET", "EFIS|CHECKED", "FLIGHT MODE PANEL|SET", "ENGINE RATING|TO",
          "RADIOS|SET", "TRANSPONDER|STBY", "CONDITION LEVERS|FUEL SO", "POWER LEVERS|GI", "PARKING BRAKE|SET", "BEACON|ON",
          "DOORS|CLOSED"}},
        {"CREW STATIONS",
         {"SEATS|ADJUSTED", "HARNESSES|FASTENED", "RUDDER PEDALS|ADJUSTED", "OXYGEN MASKS|CHECKED", "HEADSETS|ON", "CHECKLIST|AVAILABLE",
          "DOCUMENTS|ON BOARD", "CLOCK|SET", "COCKPIT LIGHTS|AS REQUIRED", "SIGNS|ON", "BRIEFING|COMPLETE"}},
        {"PUSH AND TOW", {"TOW BAR|CONNECTED", "PARKING BRAKE|RELEASED", "GROUND CREW|CLEARED"}},
        {"AFTER START",
         {"ENGINES|STABLE", "GENERATORS|ON", "EXTERNAL POWER|OFF", "APU|AS REQUIRED", "BLEEDS|ON", "PACKS|ON", "HYDRAULIC PRESSURE|CHECKED",
          "ANTI-ICE|AS REQUIRED", "CAP|CHECKED", "FLAPS|SET"}},
        {"TAXI",
         {"BRAKES|CHECKED", "FLIGHT CONTROLS|FREE", "TRIMS|SET", "FLAPS|15", "#BEFORE TAKE-OFF", "TO CONFIG|TESTED", "ENGINE RATING|TO",
          "TRANSPONDER|ON", "LANDING LIGHTS|ON", "STROBE LIGHTS|ON", "CABIN|SECURE"}},
        {"CLIMB", {"GEAR|UP", "FLAPS|UP", "ENGINE RATING|CLB", "ALTIMETERS|SET"}},
        {"DESCENT", {"PRESSURISATION|SET", "LANDING ELEVATION|SET", "ALTIMETERS|SET", "DECISION HEIGHT|SET", "APPROACH BRIEFING|COMPLETE",
                     "ENGINE RATING|GA"}},
        {"APPROACH",
         {"SEAT BELTS|ON", "ANTI-ICE|AS REQUIRED", "ALTIMETERS|SET", "NAV RADIOS|SET", "#BEFORE LANDING", "GEAR|DOWN, 3 GREEN", "FLAPS|AS REQUIRED",
          "#FINAL", "CONDITION LEVERS|MAX RPM", "LANDING LIGHTS|ON", "CAP|CHECKED"}},
        {"AFTER LANDING",
         {"FLAPS|UP", "TRANSPONDER|STBY", "STROBE LIGHTS|OFF", "LANDING LIGHTS|OFF", "PITOT HEAT|OFF", "ANTI-ICE|OFF", "APU|AS REQUIRED",
          "ENGINE RATING|NONE"}},
        {"PARKING",
         {"PARKING BRAKE|SET", "CONDITION LEVERS|FUEL SO", "ENGINES|STOPPED", "EXTERNAL POWER|AS REQUIRED", "FUEL PUMPS|OFF", "BLEEDS|OFF",
          "PACKS|OFF", "ANTI-ICE|OFF", "BEACON|OFF", "AVIONICS|OFF", "EMERGENCY LIGHTS|OFF", "SIGNS|OFF", "APU|OFF", "LIGHTS|OFF",
          "GUST LOCK|ENGAGED", "BATTERY|OFF", "DOORS|AS REQUIRED"}},
    };
    return kPages;
}

// The marker's row for an item: the approach and taxi pages leave room for their section lines.
int row_of(int page, int item) {
    // Pages without section lines map item k straight to row k.
    int row = item;
    if (page == 8) row += (item > 4) + (item > 7);
    // The comparison counts as 0 or 1. Taxi items 1 to 4 keep their rows, and from item 5 on each
    // moves down by one: TO CONFIG goes to row 6, which leaves row 5 = row_of(5, 4) + 1 for BEFORE
    // TAKE-OFF.
    if (page == 5) row += item > 4;
    return row;
}

void card(cairo_t* cr, const kestova::artwork::Resource& r, int page) {
    const double w = r.width, h = r.height;
    fill_rect(cr, 0, 0, w, h, {0.97, 0.96, 0.90});
    set(cr, {0.55, 0.55, 0.50});
    cairo_set_line_width(cr, 1);
    // The half-pixel offset puts the 1 px line on whole pixels; on integer coordinates it would
    // smear over two.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    const Colour ink{0.08, 0.08, 0.10};
    // Page 0 and numbers outside the table share the selection text. The early return also keeps
    // the index into pages() below between 1 and 10.
    if (page <= 0 || page >= static_cast<int>(pages().size())) {
        text(cr, w / 2, h / 2 - 20, 16, "SELECT A CHECKLIST", ink);
        text(cr, w / 2, h / 2 + 10, 11, "Choose a tab on the right;", ink, 0, false);
        text(cr, w / 2, h / 2 + 28, 11, "step with the bar below or the space bar.", ink, 0, false);
        return;
    }
    const Page& p = pages()[page];
    // Items count from 1, as row_of expects. Section lines leave the counter alone, so `item - 1`
    // in their branch is the item printed just before.
    int item = 1, section_row = 0;
    for (const char* entry : p.items) {
        std::string s(entry);
        if (s[0] == '#') {
            // A section line takes the spare row after the item before it.
            section_row = row_of(page, item - 1) + 1;
            double y = 24.0 * section_row - 13;
            text(cr, w / 2, y, 10, s.substr(1), {0.20, 0.25, 0.55});
            continue;
        }
        // Each row is a band 24 px high and the line sits near its middle: row 1 lands at y 11,
        // row 2 at y 35.
        double y = 24.0 * row_of(page, item) - 13;
        // An entry needs its bar. Without one, find gives npos, npos + 1 wraps to 0, and the whole
        // entry would be printed on both sides.
        auto bar = s.find('|');
        std::string challenge = s.substr(0, bar), response = s.substr(bar + 1);
        // Set again for each entry, before any measuring, because the extents below depend on the
        // current font and a section line may have been drawn in between.
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 11);
        set(cr, ink);
        cairo_move_to(cr, 8, y + 4);
        cairo_show_text(cr, challenge.c_str());
        cairo_text_extents_t ce, re;
        cairo_text_extents(cr, challenge.c_str(), &ce);
        cairo_text_extents(cr, response.c_str(), &re);
        // Subtracting the advance width right-aligns the response, so it ends 8 px from the edge
        // whatever its length.
        cairo_move_to(cr, w - 8 - re.x_advance, y + 4);
        cairo_show_text(cr, response.c_str());
        // Leader dots between challenge and response.
        set(cr, {0.5, 0.5, 0.5});
        // The dots keep 4 px clear of both texts. On a card 300 wide, with advances of 50 and 20,
        // they run from x 62 to just below 268; if the texts nearly meet, the loop draws none.
        for (double x = 12 + ce.x_advance; x < w - 12 - re.x_advance; x += 4) {
            cairo_rectangle(cr, x, y + 3, 1, 1);
        }
        // One fill paints all the dots gathered in the path.
        cairo_fill(cr);
        ++item;
    }
    (void)section_row;
}

}  // namespace

void draw_checklist_part(cairo_t* cr, const kestova::artwork::Resource& r) {
    const std::string_view k = r.base_kind();
    const double w = r.width, h = r.height;
    if (k == "clipboard") {
        fill_rect(cr, 0, 0, w, h, {0.42, 0.30, 0.18});
        // The recess starts 5 px left of the card and 6 px above it, so a rim shows around the
        // card placed at (17, 102).
        fill_rect(cr, 12, 96, 326, 582, {0.30, 0.21, 0.12});
        fill_rect(cr, 120, 8, 110, 30, {0.70, 0.71, 0.73});
        text(cr, 175, 23, 12, "CHECKLIST", {0.15, 0.15, 0.15});
        text(cr, 175, 70, 18, "NORMAL PROCEDURES", {0.95, 0.90, 0.80});
        fill_rect(cr, 18, 681, 314, 20, {0.22, 0.30, 0.20});
        text(cr, 175, 691, 11, "NEXT ITEM  >>  (SPACE BAR)", {0.92, 0.95, 0.88});
        return;
    }
    if (k == "card") {
        card(cr, r, static_cast<int>(number(param(r.legend, "page"), 0)));
        return;
    }
    if (k == "tab") {
        int page = static_cast<int>(number(param(r.legend, "page"), 1));
        bool lit = number(param(r.legend, "lit"), 0) != 0;
        fill_rect(cr, 0, 0, w, h, {0.42, 0.30, 0.18});
        Colour paper = lit ? Colour{0.80, 0.95, 0.78} : Colour{0.90, 0.88, 0.80};
        set(cr, paper);
        cairo_move_to(cr, 0, 3);
        cairo_line_to(cr, w - 14, 3);
        cairo_line_to(cr, w - 2, h / 2);
        cairo_line_to(cr, w - 14, h - 3);
        cairo_line_to(cr, 0, h - 3);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Painted after the paper, with the same 3 px margin above and below, so the green strip
        // covers just its flat left end.
        if (lit) fill_rect(cr, 0, 3, 8, h - 6, style::green);
        const Page& p = pages()[page];
        text(cr, w / 2 - 2, h / 2 - 8, 9, std::to_string(page), {0.3, 0.3, 0.3});
        // The width limit keeps the title between x 12 and w - 16, clear of the green strip and of
        // the point that begins at w - 14.
        text(cr, w / 2 - 2, h / 2 + 8, 12, p.title, {0.08, 0.08, 0.10}, w - 28);
        return;
    }
    // Markers: A filled, B open.
    set(cr, {0.80, 0.10, 0.08});
    // One closed triangle serves both styles: it stays the current path until the branch below
    // either fills or strokes it.
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, w - 1, h / 2);
    cairo_line_to(cr, 1, h - 1);
    cairo_close_path(cr);
    if (param(r.legend, "style") == "a") {
        cairo_fill(cr);
    } else {
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

}  // namespace kestova::artwork_tool
