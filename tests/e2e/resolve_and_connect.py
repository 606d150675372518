"""A program that resolves names through its own UDP socket (not the C library's resolver) and
connects to what it learnt, for the end-to-end test of the DNS watch. Usage:
resolve_and_connect.py RESOLVER PORT NAME [NAME...]: each NAME is asked of RESOLVER:53 and
"answer name=NAME address=A" printed; answers from anyone but RESOLVER are printed as
"ignored from=SOURCE" and not used. Then a TCP connection to the first name's address at PORT
sends "hello" and prints "tcp data=ECHO"."""
import socket
import struct
import sys


def encode(name):
    return b"".join(bytes([len(label)]) + label.encode() for label in name.split(".")) + b"\0"


def skip_name(data, offset):
    while True:
        size = data[offset]
        if size & 0xC0 == 0xC0:
            return offset + 2
        if size == 0:
            return offset + 1
        offset += 1 + size


def first_address(data):
    answers = struct.unpack(">H", data[6:8])[0]
    offset = skip_name(data, 12) + 4
    for _ in range(answers):
        offset = skip_name(data, offset)
        kind, klass, _, length = struct.unpack(">HHIH", data[offset:offset + 10])
        offset += 10
        if kind == 1 and klass == 1 and length == 4:
            return socket.inet_ntoa(data[offset:offset + 4])
        offset += length
    return None


def resolve(resolver, name, query_id):
    query = struct.pack(">HHHHHH", query_id, 0x0100, 1, 0, 0, 0) + encode(name) + struct.pack(">HH", 1, 1)
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as udp:
        udp.settimeout(10)
        udp.sendto(query, (resolver, 53))
        while True:
            data, source = udp.recvfrom(2048)
            if source[0] != resolver:
                print(f"ignored from={source[0]}", flush=True)
                continue
            return first_address(data)


def main():
    resolver, port, names = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    addresses = []
    for index, name in enumerate(names):
        address = resolve(resolver, name, 0x1000 + index)
        print(f"answer name={name} address={address}", flush=True)
        addresses.append(address)
    with socket.create_connection((addresses[0], port), timeout=10) as tcp:
        tcp.sendall(b"hello")
        print(f"tcp data={tcp.recv(64).decode()}", flush=True)


main()
