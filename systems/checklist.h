// The spoken checklist: the ten normal checklists of the card, their item counts and voices, and
// the one rule for stepping to the next item that the card's bar and the space bar share. The
// space bar and the voice run in the systems simulator's tick, so the checklist is read aloud
// with the card closed; the card (crew/checklist.cpp) shows the page, its tab and the marker.
//
// Reads:  checklist_page, checklist_item, OPTIONS no_spacebar_status (install), the space bar.
// Writes: checklist_page, checklist_item, no_spacebar_status.
// Sounds: Checklist_Prestart_01 ... Checklist_Parking_18 (item i of a page plays its sound i + 1).
#pragma once

#include <cstdint>

#include "sound/sound.h"

namespace kestova::systems::checklist {

inline constexpr int kPageCount = 10;

struct Page {
    int items;
    sound::SoundId first_voice;  // item 0's voice; the page's voices follow it in the catalogue
};

// Pages 1 to 10, at [page - 1].
inline constexpr Page kPages[kPageCount] = {
    {25, sound::Checklist_Prestart_01},     {12, sound::Checklist_Crew_Stations_01},
    {4, sound::Checklist_Push_and_Tow_01},  {11, sound::Checklist_After_Start_01},
    {12, sound::Checklist_Taxi_01},         {5, sound::Checklist_Climb_01},
    {7, sound::Checklist_Descent_01},       {12, sound::Checklist_Approach_01},
    {9, sound::Checklist_After_Landing_01}, {18, sound::Checklist_Parking_01},
};

// The page shown (1 to 10), or 0 for none and for a value that is no page (a staged or damaged one).
int page_number();
// The current item on `page`: a value outside the page's items reads as its first.
int item_number(int page);

// Where a step comes from: the card's bar does nothing before a checklist is chosen, the space
// bar starts the first one.
enum class From : uint8_t { Bar, SpaceBar };

// The next item, or the next checklist's first item after the last (page 1 after page 10).
void next_item(From from);

// The card's tabs: checklist n from its first item.
void select_page(int page);

}  // namespace kestova::systems::checklist
