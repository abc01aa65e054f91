"""PNG files from raw pixels with the standard library only (zlib for the image data).

The bytes depend only on the pixels and zlib's level-9 output, so a rerun writes identical files.
"""
import struct
import zlib
from pathlib import Path


def _chunk(tag: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)


def encode(width: int, height: int, pixels: bytes, channels: int) -> bytes:
    """pixels: rows top to bottom, `channels` bytes per pixel (1 grey, 3 RGB, 4 RGBA)."""
    color_type = {1: 0, 3: 2, 4: 6}[channels]
    stride = width * channels
    if len(pixels) != stride * height:
        raise ValueError(f"expected {stride * height} bytes of pixels, got {len(pixels)}")
    # Filter type 0 (none) on every row keeps the encoder trivial; zlib still packs noise well.
    raw = b"".join(b"\x00" + pixels[y * stride:(y + 1) * stride] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 9)) +
            _chunk(b"IEND", b""))


def write(path: Path, width: int, height: int, pixels: bytes, channels: int) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(encode(width, height, pixels, channels))
