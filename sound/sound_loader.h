// Filling one device buffer from one WAV file.
#pragma once

#include <cstdint>

#include "platform/sound_device.h"
#include "sound/wav_reader.h"

namespace kestova::sound {

// The file of a sound: "Sound\zK37_<name>.wav". False when it does not fit `size` bytes.
bool sound_file_path(const char* name, char* path, uint32_t size);

// The buffer length for a sound of `tenths` tenths of a second: floor(bytes per second x N / 10).
uint64_t buffer_bytes(const platform::SoundFormat& format, uint32_t tenths);

// Whether a PCM format is one the device can play: its byte counts agree with each other, so that
// the buffer length computed from them means what it says.
bool playable_pcm(const platform::SoundFormat& format);

// Loads a sound into a new buffer of N tenths: longer files are cut, shorter ones padded with
// silence. Null, with nothing left open or allocated, when any step fails.
platform::SoundBuffer load_sound(const ByteSource& source, uint32_t tenths, const char* name);
platform::SoundBuffer load_sound_file(const char* name, uint32_t tenths);

}  // namespace kestova::sound
