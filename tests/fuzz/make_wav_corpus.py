#!/usr/bin/env python3
"""Writes the seed corpus of the WAV fuzz target: small good files of each PCM shape and the
ways real files break. Run from anywhere; writes tests/fuzz/corpus/wav/."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "corpus", "wav")
os.makedirs(out, exist_ok=True)


def chunk(cid, body, size=None):
    pad = b"\0" if len(body) % 2 else b""
    return cid + struct.pack("<I", len(body) if size is None else size) + body + pad


def fmt(tag=1, channels=1, rate=8000, bits=16, extra=None, avg=None):
    align = channels * bits // 8
    body = struct.pack("<HHIIHH", tag, channels, rate, rate * align if avg is None else avg, align, bits)
    if extra is not None:
        body += struct.pack("<H", len(extra)) + extra
    return chunk(b"fmt ", body)


def riff(*chunks, size=None, form=b"WAVE"):
    body = form + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body) if size is None else size) + body


def samples(n, bits=16):
    if bits == 8:
        return bytes((128 + (i * 37) % 64) for i in range(n))
    return b"".join(struct.pack("<h", (i * 997) % 20000 - 10000) for i in range(n))


files = {
    "good_16bit_mono": riff(fmt(), chunk(b"data", samples(200))),
    "good_8bit_stereo": riff(fmt(channels=2, bits=8), chunk(b"data", samples(300, 8))),
    "good_24bit": riff(fmt(bits=24, rate=1000), chunk(b"data", bytes(90))),
    "good_with_list_chunk": riff(fmt(), chunk(b"LIST", b"INFOISFT\x05\0\0\0kest\0"), chunk(b"data", samples(64))),
    "good_odd_chunk_before_data": riff(fmt(), chunk(b"junk", b"abc"), chunk(b"data", samples(10))),
    "riff_size_too_large": riff(fmt(), chunk(b"data", samples(50)), size=0xFFFFFFF0),
    "data_size_too_large": riff(fmt(), chunk(b"data", samples(50), size=0x7FFFFFFF)),
    "truncated_data": riff(fmt(), chunk(b"data", samples(400)))[:300],
    "truncated_fmt": riff(fmt())[:30],
    "fmt_14_bytes": riff(chunk(b"fmt ", b"\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0"), chunk(b"data", bytes(8))),
    "float_format": riff(fmt(tag=3, bits=32, extra=b""), chunk(b"data", bytes(64))),
    "extensible_format": riff(fmt(tag=0xFFFE, channels=2, extra=bytes(22)), chunk(b"data", bytes(64))),
    "extra_size_beyond_chunk": riff(chunk(b"fmt ", struct.pack("<HHIIHHH", 2, 1, 8000, 4000, 1, 4, 0xFFFF)),
                                    chunk(b"data", bytes(16))),
    "avg_bytes_huge": riff(fmt(avg=0xFFFFFFFF), chunk(b"data", samples(20))),
    "zero_channels": riff(fmt(channels=0), chunk(b"data", bytes(16))),
    "no_data_chunk": riff(fmt(), chunk(b"fact", b"\0\0\0\0")),
    "no_fmt_chunk": riff(chunk(b"data", samples(20))),
    "not_wave": riff(fmt(), chunk(b"data", bytes(8)), form=b"AVI "),
    "not_riff": b"RIFX" + riff(fmt())[4:],
    "header_only": b"RIFF\x04\0\0\0WAVE",
    "empty": b"",
}
for name, data in files.items():
    with open(os.path.join(out, name + ".wav"), "wb") as f:
        f.write(data)
print(f"{len(files)} files in {out}")
