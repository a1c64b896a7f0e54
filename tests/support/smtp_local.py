#!/usr/bin/python3
"""A local SMTP server for tests and for trying the program: it binds 127.0.0.1 on a free port
(printed as "PUERTO <n>"), speaks STARTTLS (required), implicit TLS or no TLS, checks one user and
password (LOGIN and PLAIN), refuses any recipient containing "rechaza", and saves each message as
mN.eml with a decoded mN.json. Every AUTH attempt is appended to auth.log (mechanism and whether
TLS was on, never the password).

usage: smtp_local.py MODE USER PASSWORD FOLDER [CERT KEY] [PORT]
  MODE: starttls | implicito | sin-tls
"""
import asyncio
import hashlib
import json
import os
import signal
import ssl
import sys
import threading
from email import policy
from email.parser import BytesParser

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def main():
    modo, usuario, clave, carpeta = sys.argv[1:5]
    cert = key = None
    puerto = 0
    resto = sys.argv[5:]
    if modo != "sin-tls":
        cert, key = resto[0], resto[1]
        resto = resto[2:]
    if resto:
        puerto = int(resto[0])
    os.makedirs(carpeta, exist_ok=True)
    contador = [len([n for n in os.listdir(carpeta) if n.endswith(".eml")])]
    lock = threading.Lock()

    def autentica(server, session, envelope, mecanismo, datos):
        ok = isinstance(datos, LoginPassword) and datos.login.decode() == usuario and datos.password.decode() == clave
        with open(os.path.join(carpeta, "auth.log"), "a") as f:
            tls = session.ssl is not None or server.transport.get_extra_info("ssl_object") is not None
            f.write("%s tls=%s %s\n" % (mecanismo, "si" if tls else "no", "ok" if ok else "rechazado"))
        return AuthResult(success=ok, handled=False)

    class Manejador:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if "rechaza" in address:
                return "550 5.1.1 Destinatario inexistente"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            with lock:
                contador[0] += 1
                n = contador[0]
            crudo = envelope.original_content or envelope.content
            with open(os.path.join(carpeta, "m%d.eml" % n), "wb") as f:
                f.write(crudo)
            msg = BytesParser(policy=policy.default).parsebytes(crudo)
            datos = {
                "remitente": envelope.mail_from,
                "destinatarios": list(envelope.rcpt_tos),
                "cabeceras": {k: str(v) for k, v in msg.items()},
                "texto": None,
                "html": None,
                "adjuntos": [],
            }
            for parte in msg.walk():
                if parte.is_multipart():
                    continue
                nombre = parte.get_filename()
                if nombre:
                    contenido = parte.get_payload(decode=True) or b""
                    datos["adjuntos"].append({"nombre": nombre, "tipo": parte.get_content_type(),
                                              "sha256": hashlib.sha256(contenido).hexdigest()})
                elif parte.get_content_type() == "text/plain" and datos["texto"] is None:
                    datos["texto"] = parte.get_payload(decode=True).decode("utf-8")
                elif parte.get_content_type() == "text/html" and datos["html"] is None:
                    datos["html"] = parte.get_payload(decode=True).decode("utf-8")
            with open(os.path.join(carpeta, "m%d.json" % n), "w", encoding="utf-8") as f:
                json.dump(datos, f, ensure_ascii=False, indent=1)
            return "250 Message accepted for delivery"

    contexto = None
    if modo != "sin-tls":
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(cert, key)
    kw = dict(hostname="127.0.0.1", port=puerto, authenticator=autentica, auth_exclude_mechanism=["CRAM-MD5"])
    if modo == "starttls":
        kw.update(tls_context=contexto, require_starttls=True, auth_require_tls=True)
    elif modo == "implicito":
        kw.update(ssl_context=contexto, auth_require_tls=False)
    else:
        kw.update(auth_require_tls=False)
    # Port 0: the controller's own readiness check cannot reach an unknown port, so bind first.
    import socket
    if puerto == 0:
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        kw["port"] = s.getsockname()[1]
        s.close()
    controlador = Controller(Manejador(), ready_timeout=10, **kw)
    controlador.start()
    print("PUERTO %d" % controlador.port, flush=True)
    fin = threading.Event()
    signal.signal(signal.SIGTERM, lambda *a: fin.set())
    signal.signal(signal.SIGINT, lambda *a: fin.set())
    fin.wait()
    controlador.stop()


if __name__ == "__main__":
    main()
