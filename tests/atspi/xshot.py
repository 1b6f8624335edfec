"""A picture of part of the X screen as a PNG, with nothing but libX11 and the standard library:
the test machines have neither xwd nor ImageMagick, and the check must not need them."""

import ctypes
import ctypes.util
import struct
import zlib

_ALL_PLANES = 0xFFFFFFFF
_Z_PIXMAP = 2


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, enough to read a ZPixmap's pixels.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def _x11():
    path = ctypes.util.find_library("X11") or "libX11.so.6"
    x = ctypes.CDLL(path)
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XGetImage.restype = ctypes.POINTER(_XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x


def _png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def grab(x, y, width, height):
    """The screen's pixels in the rectangle, as rows of RGB bytes."""
    lib = _x11()
    display = lib.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display")
    try:
        image = lib.XGetImage(display, lib.XDefaultRootWindow(display), x, y, width, height,
                              _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage gave nothing")
        try:
            im = image.contents
            if im.bits_per_pixel != 32:
                raise RuntimeError("a %d-bit screen; only 32-bit pixels are read" % im.bits_per_pixel)
            data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
            rows = []
            for r in range(im.height):
                line = data[r * im.bytes_per_line:r * im.bytes_per_line + 4 * im.width]
                # little-endian 0xXXRRGGBB pixels: B, G, R, X in memory
                rgb = bytearray(3 * im.width)
                rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
                rows.append(bytes(rgb))
            return rows
        finally:
            lib.XDestroyImage(image)
    finally:
        lib.XCloseDisplay(display)


def save(path, x, y, width, height):
    rows = grab(x, y, width, height)
    with open(path, "wb") as out:
        out.write(_png(width, height, rows))
