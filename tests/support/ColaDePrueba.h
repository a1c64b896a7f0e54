// Print queues for tests, installed for their lifetime: the queues a test lists (by default one
// default queue "Caja1", described "Impresora Caja 1"), a server that may not answer, a send that
// may fail with the server's text, and every PDF sent, kept with its queue and title.
#pragma once
#include "printing/ColaImpresion.h"
#include <QByteArray>
#include <QFile>
#include <vector>

namespace testenv {

class ColaDePrueba : public printing::ColaImpresion {
public:
    struct Enviado {
        QString cola;
        QString titulo;
        QByteArray pdf;
    };

    std::vector<printing::Impresora> impresoras{{"Caja1", "Impresora Caja 1", true, false, true}};
    bool responde = true;
    QString rechazoDelServidor;   // not empty: every send fails with this text
    int envios = 0;               // sends tried, failed ones included
    std::vector<Enviado> enviados;

    ColaDePrueba() { printing::SetColaImpresion(this); }
    ~ColaDePrueba() override { printing::SetColaImpresion(nullptr); }
    ColaDePrueba(const ColaDePrueba&) = delete;
    ColaDePrueba& operator=(const ColaDePrueba&) = delete;

    bool Impresoras(std::vector<printing::Impresora>& lista) override {
        if (!responde) return false;
        lista = impresoras;
        return true;
    }
    int EnviaPdf(const QString& cola, const QString& archivo, const QString& titulo, QString& error) override {
        ++envios;
        if (!rechazoDelServidor.isEmpty()) {
            error = rechazoDelServidor;
            return 0;
        }
        QFile f(archivo);
        f.open(QIODevice::ReadOnly);
        enviados.push_back(Enviado{cola, titulo, f.readAll()});
        return static_cast<int>(enviados.size());
    }
    printing::Impresora& Busca(const QString& nombre) {
        for (printing::Impresora& i : impresoras)
            if (i.nombre == nombre) return i;
        return impresoras.front();
    }
};

}  // namespace testenv
