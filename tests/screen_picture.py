#!/usr/bin/env python3
"""Pictures of a virtual screen for the Windows editor check, with Python alone.

  screen_picture.py png SCREEN OUT.png      the screen as a PNG picture, for a person to look at
  screen_picture.py colours SCREEN X Y W H  how many colours the rectangle holds
  screen_picture.py find IMAGE.png PICTURE.bmp
                                            whether the BMP picture appears in the PNG image,
                                            pixel for pixel, as a picture box draws it

SCREEN is the XWD frame buffer that Xvfb keeps in its -fbdir folder (Xvfb_screen0).
"""
import struct
import sys
import zlib


def read_xwd(path):
    """Returns (width, height, rgb bytes) of a 24- or 32-bit ZPixmap XWD file."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if pixmap_format != 2 or bits_per_pixel != 32:
        raise SystemExit(f"{path}: not a 32-bit ZPixmap frame buffer")
    start = header_size + 12 * ncolors
    pixels = data[start:start + bytes_per_line * height]
    if bytes_per_line != 4 * width:
        pixels = b"".join(pixels[y * bytes_per_line:y * bytes_per_line + 4 * width] for y in range(height))
    rgb = bytearray(3 * width * height)
    # Pixels 0x00RRGGBB: bytes B G R X when the file is least significant byte first.
    r, g, b = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = pixels[r::4], pixels[g::4], pixels[b::4]
    return width, height, bytes(rgb)


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    stride = 3 * width
    raw = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(height))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def read_png(path):
    """Returns (width, height, rgb bytes) of an 8-bit RGB or RGBA PNG, not interlaced."""
    data = open(path, "rb").read()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise SystemExit(f"{path}: only 8-bit RGB or RGBA pictures are read here")
    raw = zlib.decompress(idat)
    stride = channels * width
    prev = bytearray(stride)
    rows = []
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b, c = prev[i], prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    pixels = b"".join(rows)
    if channels == 4:
        rgb = bytearray(3 * width * height)
        rgb[0::3], rgb[1::3], rgb[2::3] = pixels[0::4], pixels[1::4], pixels[2::4]
        pixels = bytes(rgb)
    return width, height, pixels


def read_bmp(path):
    """Returns (width, height, rows of rgb bytes, top first) of an uncompressed 24-bit BMP."""
    data = open(path, "rb").read()
    offset = struct.unpack("<I", data[10:14])[0]
    width, height, _, bits, compression = struct.unpack("<iiHHI", data[18:34])
    if bits != 24 or compression != 0:
        raise SystemExit(f"{path}: only uncompressed 24-bit bitmaps are read here")
    stride = (3 * width + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        bgr = data[offset + y * stride:offset + y * stride + 3 * width]
        rgb = bytearray(3 * width)
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(bytes(rgb))
    if height > 0:
        rows.reverse()
    return width, abs(height), rows


def find(image_path, picture_path):
    width, height, screen = read_png(image_path)
    pw, ph, rows = read_bmp(picture_path)
    # The box leaves the colour of the bottom-left pixel transparent: only the other pixels
    # are compared. The longest run of them within a row is looked for first.
    key = rows[-1][0:3]
    best = (0, 0, 0)  # length, row, first column
    for r, row in enumerate(rows):
        run = 0
        for c in range(pw + 1):
            if c < pw and row[3 * c:3 * c + 3] != key:
                run += 1
                continue
            if run > best[0]:
                best = (run, r, c - run)
            run = 0
    length, br, bc = best
    if length == 0:
        raise SystemExit(f"{picture_path}: every pixel is the transparent colour")
    wanted = [(r, c, rows[r][3 * c:3 * c + 3]) for r in range(ph) for c in range(pw)
              if rows[r][3 * c:3 * c + 3] != key]
    stride, needle = 3 * width, rows[br][3 * bc:3 * (bc + length)]
    at = screen.find(needle)
    while at >= 0:
        if at % 3 == 0:
            x, y = (at % stride) // 3 - bc, at // stride - br
            if 0 <= x and x + pw <= width and 0 <= y and y + ph <= height and all(
                    screen[(y + r) * stride + 3 * (x + c):(y + r) * stride + 3 * (x + c) + 3] == px
                    for r, c, px in wanted):
                print(f"found at {x},{y}")
                return 0
        at = screen.find(needle, at + 1)
    print(f"{picture_path} is not drawn in {image_path}")
    return 1


def main(argv):
    if len(argv) == 4 and argv[1] == "png":
        write_png(argv[3], *read_xwd(argv[2]))
        return 0
    if len(argv) == 7 and argv[1] == "colours":
        width, height, rgb = read_xwd(argv[2])
        x, y, w, h = (int(v) for v in argv[3:7])
        seen = set()
        for row in range(max(0, y), min(height, y + h)):
            line = rgb[3 * (row * width + max(0, x)):3 * (row * width + min(width, x + w))]
            seen.update(line[i:i + 3] for i in range(0, len(line), 3))
        print(len(seen))
        return 0
    if len(argv) == 4 and argv[1] == "find":
        return find(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
