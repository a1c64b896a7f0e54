#!/usr/bin/python3
"""A counter scale on a serial line, for trying the weighing window without one: every request
character (code 5) read from DEVICE is answered with the nine-character reply of N, the weight in
tenths of a kilo ("  0000015" is 1.5 kg). Other characters are ignored. Standard library only."""
import os
import sys
import termios
import tty


def main() -> int:
    if len(sys.argv) != 3:
        print("uso: balanza_simulada.py DISPOSITIVO N", file=sys.stderr)
        return 2
    device, valor = sys.argv[1], int(sys.argv[2])
    reply = (("-" if valor < 0 else "") + str(abs(valor)).rjust(7, "0")).rjust(9).encode("ascii")
    fd = os.open(device, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd, termios.TCSANOW)
    print(f"balanza: respondiendo {reply.decode()!r} en {device}", flush=True)
    while True:
        data = os.read(fd, 64)
        if not data:
            return 0
        for _ in range(data.count(b"\x05")):
            os.write(fd, reply)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit(0)
