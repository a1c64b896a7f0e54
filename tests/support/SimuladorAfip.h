// The tax-agency simulator (kr-afip-sim) for the length of a test: a fresh folder with its test
// certificates, the server started on a free port of 127.0.0.1 (HTTPS with `tls`), its control
// requests, and the test station pointed at it. The destructor ends the process by its id,
// removes the folder and blanks what ApuntaEstacion wrote.
#pragma once
#include "einvoice/ServicioCAE.h"
#include <QByteArray>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

namespace testenv {

// A CAE request the simulator grants when `numero` is its next one: invoice A of point of sale 5
// to a registered customer (CUIT 30709876542), 1000 at 21 % and 500 at 10.5 %, total 1762.50,
// dated `fecha` (today when not given: the agency takes dates within days of the request).
einvoice::SolicitudCAE CaeDePrueba(int64_t numero, const QDate& fecha = QDate());

class SimuladorAfip {
public:
    explicit SimuladorAfip(bool tls = false);
    ~SimuladorAfip();
    SimuladorAfip(const SimuladorAfip&) = delete;
    SimuladorAfip& operator=(const SimuladorAfip&) = delete;

    // `certificados` for the demo company's CUIT, then `servir` on port 0; false with why.
    bool Inicia(QString* error = nullptr);
    int Puerto() const { return puerto_; }
    QString Carpeta() const { return carpeta_; }
    // "http(s)://127.0.0.1:<port>" + ruta.
    QString Url(const QString& ruta) const;
    // The shop's key (PEM) that `certificados` printed.
    QByteArray Clave() const { return clave_; }

    // Points the test station's [FacturaElectronica] at the simulator (URL_WSAA, URL_WSFE,
    // URL_PADRON, CERTIFICADO, CA when tls, CUIT) and stores the shop's key as FE_CLAVE_PRIVADA.
    void ApuntaEstacion(const QString& cuit = QStringLiteral("30712345671"));
    // POST /simulador; false when the simulator refused the order.
    bool Control(const QJsonObject& orden);
    // GET /simulador.
    QJsonObject Estado() const;
    // Requests counted for an operation ("loginCms", "FEDummy", "FECompUltimoAutorizado").
    int Contador(const QString& operacion) const;
    // Sets the mode of a service ("wsfe", "rechaza"); false when the simulator refused it.
    bool Modo(const QString& servicio, const QString& modo);
    // The CAEs the simulator granted, oldest first: ptoVta, cbteTipo, cbteNro, cae, caeFchVto,
    // impTotal (as sent), docTipo, docNro, cbteFch.
    QJsonArray Caes() const;
    // Those granted for one voucher (more than one would be a voucher authorised twice).
    QJsonArray CaesDe(int ptoVta, int cbteTipo, qint64 cbteNro) const;
    // The body of the last request of an operation, token and sign masked.
    QByteArray UltimoPedido(const QString& operacion) const;
    // The last FECAESolicitar the simulator received, read back into a request (the fields the
    // agency receives). `faltas` gets each place where it departs from the agency's
    // manual: an element out of order, an amount not written with two decimals and ".",
    // a date not yyyymmdd.
    einvoice::SolicitudCAE SolicitudRecibida(QStringList* faltas) const;
    // One request to the simulator with these extra header lines ("SOAPAction: ..."); the HTTP
    // status (0 when no reply) and the body.
    int Pide(const QByteArray& metodo, const QString& ruta, const QByteArray& cuerpo, QByteArray* respuesta,
             const QByteArray& cabeceras = {}) const;

private:
    bool tls_;
    QString carpeta_;
    QByteArray clave_;
    int puerto_ = 0;
    bool apuntada_ = false;
    std::unique_ptr<QProcess> proceso_;
};

}  // namespace testenv
