#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into corpus/<target>/.

Each seed is UTF-16LE text, as the targets read their input (see FuzzInput.h);
the start boxes' target takes two texts, volume and lesson, separated by one
U+0000. Run from anywhere; existing seeds of the same name are overwritten.
"""
import hashlib
import pathlib

HERE = pathlib.Path(__file__).resolve().parent


def utf16(text):
    return text.encode("utf-16-le", "surrogatepass")


def write(target, blobs):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    for blob in blobs:
        (folder / hashlib.sha1(blob).hexdigest()[:16]).write_bytes(blob)


START_BOXES = [
    ("1", "01"), ("1", "05"), ("1", "1"), ("1", "13"), ("1", "18"), ("1", "30"), ("1", "31"),
    ("1", "0"), ("1", "00"), ("1", "-3"), ("1", "ab"), ("1", "1a"), ("1", ""), ("1", " "),
    ("1", " 7"), ("1", "1e1"), ("1", "9D"), ("1", "\t1"), ("1", "１２"), ("1", "\ud800"),
    ("2", "01"), ("2", "04"), ("2", "05"), ("2", "26"), ("2", "27"), ("2", "30"),
    ("12", "01"), ("7", "01"), ("3", "1"), ("", "01"), (" ", "01"), ("a", "1"), ("２", "01"),
    ("1.5", "2"), ("+2", "-0"), ("1e5", "1E"),
]
QUERY = ["山", "山水", "小", "早", "北", "一", "土", "a", "7", " ", "龙", "𠀀", "\ud800", "\udc00山", ""]
SELECTOR = [
    "第1册看图读拼音识字1", "第1册看图读拼音识字5", "第1册第1课", "第1册第18课",
    "第2册识字学词学句一1", "第2册第26课", "第2册识字学词学句二4", "看图读拼音识字1", "第2",
    "第1册看图读拼音识字1 ", "第１册第1课", "", "\ud83d",
]

write("start_boxes", [utf16(v) + b"\0\0" + utf16(l) for v, l in START_BOXES])
write("query_scan", [utf16(t) for t in QUERY])
write("lesson_selector", [utf16(t) for t in SELECTOR])
