// A fiscal printer driver for tests, put in place with fiscal::UsaImpresora: every command
// succeeds and is kept by name; the numbers and the closing's amounts are the test's.
#pragma once
#include "fiscal/ImpresoraFiscal.h"
#include <QStringList>

namespace testenv {

class ImpresoraDePrueba : public fiscal::ImpresoraFiscal {
public:
    QString puntoVenta = "0001";
    int ultimo = 0;                    // the last number of every kind
    fiscal::ResultadoFiscal resultado;  // what the closing answers
    QString fallaAlConectar;            // not empty: the connection fails with it
    QStringList comandos;

    QString Modelo() const override { return "Impresora de prueba"; }
    bool Conecta(const QString& p, QString& m) override {
        Anota("Conecta " + p);
        m = fallaAlConectar;
        return m.isEmpty();
    }
    bool Desconecta(QString&) override { return Anota("Desconecta"); }
    bool CancelaAbierto(QString&) override { return Anota("CancelaAbierto"); }
    bool PuedeEmitir(const QString&, QString&) override { return true; }
    bool UltimoNumero(const QString&, QString& pv, int& n, QString&) override {
        pv = puntoVenta;
        n = ultimo;
        return true;
    }
    bool Fecha(QDate& f, QString&) override {
        f = QDate::currentDate();
        return true;
    }
    bool ImporteInformado(const QString&, vb::Currency& i, QString&) override {
        i = vb::Currency();
        return true;
    }
    bool Abre(const fiscal::CabeceraFiscal& c, QString&) override { return Anota("Abre " + c.Clase); }
    bool Item(const fiscal::ItemFiscal& i, QString&) override { return Anota("Item " + i.Descripcion); }
    bool Descuento(const QString& d, const vb::Currency&, QString&) override { return Anota("Descuento " + d); }
    bool Pago(const QString& d, const vb::Currency&, QString&) override { return Anota("Pago " + d); }
    bool Texto(const QString& l, QString&) override { return Anota("Texto " + l); }
    bool Cierra(fiscal::ResultadoFiscal& r, QString&) override {
        r = resultado;
        ++ultimo;
        return Anota("Cierra");
    }
    bool InformeX(fiscal::InformeFiscal&, QString&) override { return Anota("InformeX"); }
    bool CierreZ(fiscal::InformeFiscal&, QString&) override { return Anota("CierreZ"); }
    bool Estado(fiscal::EstadoFiscal& e, QString&) override {
        e.Conectado = true;
        e.PuntoVenta = puntoVenta;
        return true;
    }

protected:
    bool Anota(const QString& c) {
        comandos << c;
        return true;
    }
};

}  // namespace testenv
