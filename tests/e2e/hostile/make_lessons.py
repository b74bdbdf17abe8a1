#!/usr/bin/env python3
"""Makes the hostile lesson folders: copies of a good lesson, each with one kind of hostile file.

Usage: make_lessons.py SAMPLE_LESSON OUT_DIR
Everything is made at run time and stays small on disk: big files are sparse, FIFOs and links cost nothing.
OUT_DIR/outside/ holds files no lesson may read; each carries the marker word, which must never appear in
what the program prints.
"""
import os
import shutil
import struct
import sys
import zlib

MARKER = "OUTSIDE7MARKER"


def wav_header(rate, channels, data_bytes, bits=16):
    block = channels * bits // 8
    return (b"RIFF" + struct.pack("<I", 36 + data_bytes) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, channels, rate, rate * block, block, bits) +
            b"data" + struct.pack("<I", data_bytes))


def write_wav(path, rate, channels, seconds=0.05, bits=16):
    frames = max(1, int(rate * seconds))
    data = bytes(frames * channels * bits // 8)
    with open(path, "wb") as f:
        f.write(wav_header(rate, channels, len(data), bits) + data)


def write_sparse_wav(path, rate, channels, size):
    with open(path, "wb") as f:
        f.write(wav_header(rate, channels, size - 44))
        f.truncate(size)


def write_png(path, width, height):
    """A 1-bit grey PNG: a few KB on disk, width x height pixels once decoded."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    row = b"\0" + bytes((width + 7) // 8)
    raw = zlib.compress(row * height, 9)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)) +
                chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def replace(path, make):
    if os.path.lexists(path):
        os.remove(path)
    make(path)


def fifo(path):
    replace(path, os.mkfifo)


def link(path, target):
    replace(path, lambda p: os.symlink(target, p))


def sparse(path, size):
    def make(p):
        with open(p, "wb") as f:
            f.truncate(size)
    replace(path, make)


def append(path, text):
    with open(path, "a", encoding="utf-8") as f:
        f.write(text)


def set_key(lesson, key, value):
    """Replaces (or adds) one settings key, keeping the rest of settings.txt."""
    path = os.path.join(lesson, "settings.txt")
    with open(path, encoding="utf-8") as f:
        lines = [l for l in f.read().split("\n") if l.split("=", 1)[0].strip().lower() != key.lower()]
    lines.append(f"{key}={value}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def make_outside(out):
    outside = os.path.join(out, "outside")
    os.makedirs(os.path.join(outside, "interface"), exist_ok=True)
    with open(os.path.join(outside, "marker.txt"), "w") as f:
        f.write("".join(f"{MARKER}{n} picture=x.bmp left=1 top=1\n" for n in range(3)))
    with open(os.path.join(outside, "marker.html"), "w") as f:
        f.write(f"<p>{MARKER}</p>")
    shutil.copy(os.path.join(outside, "marker.txt"), os.path.join(outside, "interface", "toolbar.txt"))
    shutil.copy(os.path.join(outside, "marker.txt"), os.path.join(outside, "interface", "nav.txt"))
    write_png(os.path.join(outside, "marker.bmp"), 8, 8)
    write_wav(os.path.join(outside, "marker.wav"), 16000, 1)
    return outside


def main():
    sample, out = sys.argv[1], sys.argv[2]
    if os.path.exists(out):
        shutil.rmtree(out)
    os.makedirs(out)
    outside = make_outside(out)
    back_out = "../../outside/"  # from a lesson's subfolder to the outside folder

    def lesson(name):
        path = os.path.join(out, name)
        shutil.copytree(sample, path, symlinks=True)
        return path

    # Sounds the player must refuse before any device or resampler: too many channels, too low a rate,
    # far too long (sparse), a FIFO.
    write_wav(os.path.join(lesson("wav_32_channels"), "audio", "hello.wav"), 16000, 32)
    write_wav(os.path.join(lesson("wav_5_hz"), "audio", "hello.wav"), 5, 1, seconds=20)
    write_wav(os.path.join(lesson("wav_1_hz"), "audio", "hello.wav"), 1, 1, seconds=700)
    write_sparse_wav(os.path.join(lesson("wav_sparse_1gb"), "audio", "hello.wav"), 16000, 1, 1 << 30)
    write_sparse_wav(os.path.join(lesson("wav_one_hour"), "audio", "hello.wav"), 16000, 1, 16000 * 2 * 3600 + 44)
    fifo(os.path.join(lesson("wav_fifo"), "audio", "hello.wav"))

    # Host pages: deep tables, pictures that are devices, FIFOs, absolute, file:// and ../ names.
    deep = lesson("page_deep_tables")
    with open(os.path.join(deep, "host", "help01.html"), "w") as f:
        f.write("<table><tr><td>" * 3000 + "deep")
    with open(os.path.join(lesson("page_1000_deep"), "host", "help01.html"), "w") as f:
        f.write("<table><tr><td>" * 1000 + "deep")
    images = lesson("page_images")
    fifo(os.path.join(images, "host", "fifo.png"))
    with open(os.path.join(images, "host", "help01.html"), "w") as f:
        f.write('<p>pictures</p><img src="/dev/zero"><img src="fifo.png"><img src="file://%s/marker.bmp">'
                '<img src="%smarker.bmp"><img src="%s/marker.bmp">' % (outside, back_out, outside))
    link(os.path.join(lesson("page_link_outside"), "host", "help01.html"), os.path.join(outside, "marker.html"))

    # settings.txt: a 256 MiB line without "=" (sparse), a link to /dev/zero, a FIFO; rules.txt the same.
    sparse(os.path.join(lesson("settings_256mb_line"), "settings.txt"), 256 << 20)
    link(os.path.join(lesson("settings_dev_zero"), "settings.txt"), "/dev/zero")
    fifo(os.path.join(lesson("settings_fifo"), "settings.txt"))
    link(os.path.join(lesson("rules_dev_zero"), "rules.txt"), "/dev/zero")
    fifo(os.path.join(lesson("rules_fifo"), "rules.txt"))

    # Every other file a lesson names as a FIFO: pictures, cursor, panel scripts, phrase list, dictionary.
    fifos = lesson("fifos_everywhere")
    for rel in ["tool/back.bmp", "tool/hand.cur", "tool/play1.bmp", "interface/toolbar.txt", "interface/nav.txt",
                "interface/help.bmp", "speech/phrases.txt", "dictionary.tsv"]:
        fifo(os.path.join(fifos, rel))
    # ... and as links to /dev/zero.
    zeros = lesson("dev_zero_everywhere")
    for rel in ["tool/back.bmp", "tool/hand.cur", "interface/toolbar.txt", "interface/nav.txt",
                "speech/phrases.txt", "dictionary.tsv"]:
        link(os.path.join(zeros, rel), "/dev/zero")

    # A small PNG that decodes to 5000 x 6000 pixels, as the window picture and as every toolbar picture.
    huge = lesson("png_5000x6000")
    write_png(os.path.join(huge, "tool", "back.bmp"), 5000, 6000)
    for name in ["help", "tips", "strategies", "glossary"]:
        write_png(os.path.join(huge, "interface", name + ".bmp"), 5000, 6000)

    # Many keys, labels, buttons and rules: each must stay linear.
    many = lesson("many_entries")
    append(os.path.join(many, "settings.txt"),
           "".join(f"extra{n}=v\n" for n in range(100000)) +
           "".join(f'label({n}).caption="L{n}"\nlabel({n}).left={n % 500}\n' for n in range(4, 10000)))
    with open(os.path.join(many, "interface", "toolbar.txt"), "w") as f:
        f.write("".join(f'button "B{n}" picture=help.bmp left=1 top=1\n' for n in range(20000)))
    append(os.path.join(many, "rules.txt"), "".join(f"resopen Button{n},page{n}\n" for n in range(2000)))

    # Names that climb out of their folder, and links that lead out of the lesson.
    climb = lesson("traversal")
    for key, value in [("PICTURE", back_out + "marker.bmp"), ("hotcursor", back_out + "marker.bmp"),
                       ("pictrans.picture", back_out + "marker.bmp"), ("toolbar", back_out + "marker.txt"),
                       ("nav", back_out + "marker.txt"), ("srvocabfile", back_out + "marker.txt"),
                       ("rightwav", back_out + "marker.wav"), ("wrongwav", back_out + "marker.wav")]:
        set_key(climb, key, value)
    rules = os.path.join(climb, "rules.txt")
    with open(rules, encoding="utf-8") as f:
        text = f.read().replace("audio hello.wav", "audio " + back_out + "marker.wav")
    with open(rules, "w", encoding="utf-8") as f:
        f.write(text)
    links = lesson("symlinks_out")
    link(os.path.join(links, "tool", "back.bmp"), os.path.join(outside, "marker.bmp"))
    shutil.rmtree(os.path.join(links, "interface"))
    os.symlink(os.path.join(outside, "interface"), os.path.join(links, "interface"))
    link(os.path.join(links, "host", "help01.html"), os.path.join(outside, "marker.html"))

    # Links that stay inside the lesson are fine, even across its folders.
    inside = lesson("links_inside")
    link(os.path.join(inside, "tool", "back.bmp"), "../interface/back.bmp")

    # A good lesson, run with temporary folders that cannot be written (the runner sets them up).
    lesson("temp_unwritable")

    # A window as large as a 32-bit int.
    giant = lesson("window_int_max")
    set_key(giant, "WIDTH", "2147483647")
    set_key(giant, "HEIGHT", "2147483647")


if __name__ == "__main__":
    main()
