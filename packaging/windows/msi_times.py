#!/usr/bin/env python3
"""Sets the times that an installer's summary information holds (created,
last saved, last printed) to one time, in place, so that two builds of the
same source make the same installer: msitools writes them from the clock.

    python3 msi_times.py INSTALLER.msi SECONDS_SINCE_1970

An installer is a compound file: a FAT of sectors holding a directory of
streams, the small ones kept in 64-byte pieces of a mini stream. The
summary information is such a stream (a property set); its times are
FILETIMEs, 100 ns since 1601. Only the standard library is used.
"""
import struct
import sys

FREE_OR_END = 0xFFFFFFFA  # sector numbers from here on end a chain
SUMMARY = "\x05SummaryInformation"
TIME_PROPERTIES = (11, 12, 13)  # last printed, created, last saved
VT_FILETIME = 64


class CompoundFile:
    def __init__(self, data):
        if data[:8] != bytes.fromhex("D0CF11E0A1B11AE1"):
            raise ValueError("not a compound file")
        self.data = data
        self.sector_size = 1 << struct.unpack_from("<H", data, 0x1E)[0]
        self.mini_size = 1 << struct.unpack_from("<H", data, 0x20)[0]
        (fat_sectors, first_directory, _, self.mini_cutoff, first_mini_fat, mini_fat_sectors,
         first_difat, difat_sectors) = struct.unpack_from("<IIIIIIII", data, 0x2C)
        difat = list(struct.unpack_from("<109I", data, 0x4C))
        next_difat = first_difat
        for _ in range(difat_sectors):
            entries = struct.unpack_from("<%dI" % (self.sector_size // 4), data,
                                         self.offset(next_difat))
            difat.extend(entries[:-1])
            next_difat = entries[-1]
        self.fat = []
        for sector in difat[:fat_sectors]:
            self.fat.extend(struct.unpack_from("<%dI" % (self.sector_size // 4), data,
                                               self.offset(sector)))
        mini_fat_bytes = b"".join(self.sector(s) for s in self.chain(first_mini_fat))
        self.mini_fat = list(struct.unpack("<%dI" % (len(mini_fat_bytes) // 4), mini_fat_bytes))
        directory = b"".join(self.sector(s) for s in self.chain(first_directory))
        self.entries = [directory[i:i + 128] for i in range(0, len(directory), 128)]
        root = self.entries[0]
        self.mini_stream_sectors = list(self.chain(struct.unpack_from("<I", root, 0x74)[0]))

    def offset(self, sector):
        return (sector + 1) * self.sector_size

    def sector(self, sector):
        return self.data[self.offset(sector):self.offset(sector) + self.sector_size]

    def chain(self, first, table=None):
        table = self.fat if table is None else table
        sector, seen = first, set()
        while sector < FREE_OR_END:
            if sector in seen:
                raise ValueError("a chain of sectors loops")
            seen.add(sector)
            yield sector
            sector = table[sector]

    def stream_offsets(self, name):
        """The file offset of each byte of the stream `name`, in order."""
        for entry in self.entries:
            length = struct.unpack_from("<H", entry, 0x40)[0]
            if entry[0x42] == 2 and entry[:max(length - 2, 0)].decode("utf-16-le") == name:
                start, size = struct.unpack_from("<IQ", entry, 0x74)
                break
        else:
            raise ValueError("no stream %r" % name)
        offsets = []
        if size < self.mini_cutoff:
            for piece in self.chain(start, self.mini_fat):
                for byte in range(piece * self.mini_size, (piece + 1) * self.mini_size):
                    sector = self.mini_stream_sectors[byte // self.sector_size]
                    offsets.append(self.offset(sector) + byte % self.sector_size)
        else:
            for sector in self.chain(start):
                offsets.extend(range(self.offset(sector), self.offset(sector) + self.sector_size))
        return offsets[:size]


def set_times(path, seconds):
    with open(path, "rb") as file:
        data = bytearray(file.read())
    offsets = CompoundFile(bytes(data)).stream_offsets(SUMMARY)
    stream = bytes(data[o] for o in offsets)
    # The property set's one section: its properties' ids and offsets.
    section = struct.unpack_from("<I", stream, 44)[0]
    count = struct.unpack_from("<I", stream, section + 4)[0]
    filetime = struct.pack("<Q", (seconds + 11644473600) * 10_000_000)
    changed = 0
    for index in range(count):
        pid, where = struct.unpack_from("<II", stream, section + 8 + 8 * index)
        value = section + where
        if pid in TIME_PROPERTIES and struct.unpack_from("<I", stream, value)[0] == VT_FILETIME:
            for byte, new in zip(offsets[value + 4:value + 12], filetime):
                data[byte] = new
            changed += 1
    with open(path, "wb") as file:
        file.write(data)
    return changed


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: msi_times.py INSTALLER.msi SECONDS_SINCE_1970")
    if set_times(sys.argv[1], int(sys.argv[2])) == 0:
        sys.exit("msi_times.py: no times in the summary information of " + sys.argv[1])
