#!/usr/bin/python3
# A stand-in FTP server on 127.0.0.1 for tests and for trying the program: one user with every
# right on one folder, plain FTP or FTPS (explicit TLS required on control and data).
# Usage: ftp_local.py ftp|ftps ROOT USER [CERT KEY]; the password comes on standard input (one
# line), never on the command line. Prints "PUERTO <n>" once it listens (port chosen by the system).
# For the failure cases: a STOR of a name holding "rechaza" is answered 550, and a folder holding
# the file ".listado_extra" lists the names written in it (one a line) as extra files.
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class Listado(AbstractedFS):
    def format_list(self, basedir, listing, ignore_err=True):
        for linea in super().format_list(basedir, listing, ignore_err):
            if not linea.rstrip().endswith(b" .listado_extra"):
                yield linea
        extra = os.path.join(basedir, ".listado_extra")
        if os.path.isfile(extra):
            with open(extra, encoding="utf-8") as f:
                for nombre in f.read().splitlines():
                    if nombre:
                        yield ("-rw-r--r--   1 owner    group           3 Jan 02 10:20 %s\r\n" % nombre).encode("utf-8")


def con_rechazo(base):
    class Manejador(base):
        def ftp_STOR(self, file, mode="w"):
            if "rechaza" in os.path.basename(file):
                self.respond("550 Upload refused.")
                return
            return super().ftp_STOR(file, mode)

    return Manejador


def main():
    modo, raiz, usuario = sys.argv[1], sys.argv[2], sys.argv[3]
    clave = sys.stdin.readline().rstrip("\r\n")
    autoriza = DummyAuthorizer()
    autoriza.add_user(usuario, clave, raiz, perm="elradfmwMT")
    if modo == "ftps":
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class DatosTls(TLS_DTPHandler):
            # libcurl starts TLS on the data connection as soon as it is made, which can be before
            # the transfer command arrives; without this the channel would be closed as unexpected.
            def readable(self):
                if self._ssl_requested and not self._ssl_established:
                    return True
                return super().readable()

        manejador = con_rechazo(TLS_FTPHandler)
        manejador.certfile = sys.argv[4]
        manejador.keyfile = sys.argv[5]
        manejador.tls_control_required = True
        manejador.tls_data_required = True
        manejador.dtp_handler = DatosTls
    else:
        manejador = con_rechazo(FTPHandler)
    manejador.authorizer = autoriza
    manejador.abstracted_fs = Listado
    manejador.banner = "KR stand-in FTP ready."
    servidor = FTPServer(("127.0.0.1", 0), manejador)
    print("PUERTO %d" % servidor.socket.getsockname()[1], flush=True)
    servidor.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
