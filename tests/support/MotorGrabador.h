// The recording report engine: every call it receives kept in order as "Name|argument|…", each
// print with the destination, printer and formula list it was made with; screen 1, printer 2,
// e-mail 3, file 4. A test may make a print fail (as a printer that refuses it). Install it with
// SetMotorReportes and remove it with SetMotorReportes(nullptr).
#pragma once
#include "common/MotorReportes.h"
#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

namespace testenv {

struct ImpresionGrabada {
    QString reporte, seleccion, conexion;
    QStringList orden, formulas, subreportes;
    int destino = -1;
    bool siNo = false;
    QString impresora, segundaParte;
    QStringList listaFormulas;
};

class MotorGrabador : public MotorReportes {
public:
    int DestinoPantalla() const override { return 1; }
    int DestinoImpresora() const override { return 2; }
    int DestinoEmail() const override { return 3; }
    int DestinoArchivo() const override { return 4; }
    int Destino() const override { return destino; }
    void SetDestino(int d) override {
        llamadas << QStringLiteral("SetDestino|%1").arg(d);
        destino = d;
    }
    bool SiNo() const override { return siNo; }
    void SetSiNo(bool v) override { siNo = v; }
    void SetListaFormulas(const QStringList& lista, bool valor) override {
        llamadas << QStringLiteral("SetListaFormulas|") + lista.join(QLatin1Char(';')) + (valor ? "|1" : "|0");
        listaFormulas = lista;
    }
    void SetNombreImpresora(const QString& nombre) override {
        llamadas << QStringLiteral("SetNombreImpresora|") + nombre;
        impresora = nombre;
    }
    void SetSegundaParteImpresora(const QString& texto) override {
        llamadas << QStringLiteral("SetSegundaParteImpresora|") + texto;
        segundaParte = texto;
    }
    void SetOpcion(const QString& nombre, const QString& valor) override {
        llamadas << QStringLiteral("SetOpcion|") + nombre + QLatin1Char('|') + valor;
    }
    // Records the print, then calls alImprimir (which may throw).
    void Imprimir(const QString& r, const QStringList& o, const QString& s, const QString& c, const QStringList& f,
                  const QStringList& sub) override {
        llamadas << QStringLiteral("Imprimir|") + r;
        impresiones.push_back({r, s, c, o, f, sub, destino, siNo, impresora, segundaParte, listaFormulas});
        if (alImprimir) alImprimir(impresiones.back());
    }
    void Finaliza(int v) override {
        llamadas << QStringLiteral("Finaliza|%1").arg(v);
        finales << v;
    }
    void MuestraNoImpresos() override { llamadas << QStringLiteral("MuestraNoImpresos"); }

    int destino = 0;
    bool siNo = false;
    QString impresora, segundaParte;
    QStringList listaFormulas;
    QStringList llamadas;
    std::vector<ImpresionGrabada> impresiones;
    QList<int> finales;
    std::function<void(const ImpresionGrabada&)> alImprimir;
};

}  // namespace testenv
