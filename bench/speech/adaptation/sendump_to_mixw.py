#!/usr/bin/python3
"""The model's mixture weights as SphinxTrain's bw reads them (a mixture_weights file), from the
quantised sendump that PocketSphinx models ship instead: usage: sendump_to_mixw.py SENDUMP OUT."""
import struct
import sys

import numpy as np


def main(src, dst):
    f = open(src, 'rb')
    order = ['<I']

    def count():
        n = struct.unpack(order[0], f.read(4))[0]
        if n > 65536:  # written in the other byte order
            order[0] = '>I'
            n = struct.unpack(order[0], f.read(4))[0]
        return n

    def text():
        n = count()
        return None if n == 0 else f.read(n)[:-1].decode()

    header = {}
    text()  # the title
    while (line := text()) is not None:
        parts = line.split()
        if len(parts) == 2 and parts[1].isdigit():
            header[parts[0]] = int(parts[1])
    if header.get('cluster_count', 0) != 0:
        sys.exit('clustered sendump files are not supported')
    shift, streams = header.get('mixw_shift', 10), header.get('feature_count', 0)
    densities, senones = count(), count()
    weights = np.empty((senones, streams, densities))
    for s in range(streams):
        for d in range(densities):
            # -log base 1.0001 of the weight, shifted down and stored per density across senones
            q = np.frombuffer(f.read(senones), 'B').astype(np.float64) * (1 << shift)
            weights[:, s, d] = np.power(1.0001, -q)
    weights /= weights.sum(axis=2, keepdims=True)
    with open(dst, 'wb') as o:
        head = b"s3\nversion 1.0\n"
        pad = (len(head) + len(b"endhdr\n")) & 3
        o.write(head + (b" " * (4 - pad) if pad else b"") + b"endhdr\n")
        o.write(struct.pack('<i', 0x11223344))
        o.write(struct.pack('<IIII', senones, streams, densities, senones * streams * densities))
        o.write(weights.astype('<f4').tobytes())


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
