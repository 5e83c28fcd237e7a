#!/usr/bin/env python3
"""Makes the HDR job's photo: PHOTO (a JPEG) with a gain map after it, laid out as an Ultra HDR JPEG
(GContainer and hdrgm XMP, an ISO 21496-1 version block and a big-endian MPF index in the primary;
the map's JPEG with its hdrgm XMP after it). The map is the photo's luma at a quarter of each side,
made by ImageMagick, with a boost of up to two stops.

    make-hdr-photo.py PHOTO OUT
"""
import struct
import subprocess
import sys
import tempfile

photo, out = sys.argv[1:3]
primary = open(photo, "rb").read()
with tempfile.NamedTemporaryFile(suffix=".jpg") as scratch:
    subprocess.run(["/usr/bin/convert", photo, "-resize", "25%", "-colorspace", "gray", "-quality", "90",
                    scratch.name], check=True)
    map_jpeg = open(scratch.name, "rb").read()


def segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


def packet(description):
    return (b'<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">'
            + description + b"</rdf:RDF></x:xmpmeta>")


XMP = b"http://ns.adobe.com/xap/1.0/\0"
HDRGM = b'xmlns:hdrgm="http://ns.adobe.com/hdr-gain-map/1.0/"'
ISO = b"urn:iso:std:iso:ts:21496:-1\0"
map_xmp = packet(b'<rdf:Description rdf:about="" ' + HDRGM + b' hdrgm:Version="1.0" hdrgm:GainMapMin="0" '
                 b'hdrgm:GainMapMax="2" hdrgm:HDRCapacityMin="0" hdrgm:HDRCapacityMax="2"/>')
gain_map = map_jpeg[:2] + segment(0xE1, XMP + map_xmp) + map_jpeg[2:]
primary_xmp = packet(
    b'<rdf:Description rdf:about="" ' + HDRGM + b' xmlns:Container="http://ns.google.com/photos/1.0/container/" '
    b'xmlns:Item="http://ns.google.com/photos/1.0/container/item/" hdrgm:Version="1.0"><Container:Directory>'
    b'<rdf:Seq><rdf:li rdf:parseType="Resource"><Container:Item Item:Semantic="Primary" Item:Mime="image/jpeg"/>'
    b'</rdf:li><rdf:li rdf:parseType="Resource"><Container:Item Item:Semantic="GainMap" Item:Mime="image/jpeg" '
    b'Item:Length="' + str(len(gain_map)).encode() + b'"/></rdf:li></rdf:Seq></Container:Directory>'
    b"</rdf:Description>")


def mpf(primary_size, map_offset):
    entries = struct.pack(">IIIHH", 0x030000, primary_size, 0, 0, 0) + struct.pack(">IIIHH", 0, len(gain_map),
                                                                                    map_offset, 0, 0)
    directory = (struct.pack(">H", 3) + struct.pack(">HHI4s", 0xB000, 7, 4, b"0100")
                 + struct.pack(">HHII", 0xB001, 4, 1, 2) + struct.pack(">HHII", 0xB002, 7, 32, 50)
                 + struct.pack(">I", 0))
    return b"MPF\0" + b"MM\0*" + struct.pack(">I", 8) + directory + entries


# The segments go right after the photo's own first segment (its EXIF or JFIF).
first_end = 4 + struct.unpack(">H", primary[4:6])[0]
head = primary[:first_end] + segment(0xE1, XMP + primary_xmp) + segment(0xE2, ISO + b"\0\0\0\0")
tail = primary[first_end:]
mpf_at = len(head) + 4 + 4  # the TIFF header, after the marker, the length and "MPF\0"
size = len(head) + len(segment(0xE2, mpf(0, 0))) + len(tail)
whole = head + segment(0xE2, mpf(size, size - mpf_at)) + tail
open(out, "wb").write(whole + gain_map)
