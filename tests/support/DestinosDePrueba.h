// The report engine's screen, printer and e-mail destinations as a test sees them: every print
// handed over is kept with its destination and printer, and a test may make one fail as a printer
// that refuses it. Installed while it lives.
#pragma once
#include "printing/DestinosImpresion.h"
#include "printing/ModeloPaginas.h"
#include <QStringList>
#include <functional>
#include <vector>

namespace testenv {

class DestinosDePrueba : public printing::DestinosImpresion {
public:
    struct Entregado {
        int destino;
        printing::Documento documento;
        QString impresora, segundaParte;
    };
    DestinosDePrueba() { printing::SetDestinosImpresion(this); }
    ~DestinosDePrueba() override { printing::SetDestinosImpresion(nullptr); }
    DestinosDePrueba(const DestinosDePrueba&) = delete;
    DestinosDePrueba& operator=(const DestinosDePrueba&) = delete;

    // Keeps the print, then calls alEntregar (which may throw).
    void Entrega(int destino, const printing::Documento& documento, const QString& impresora,
                 const QString& segundaParte) override {
        entregados.push_back({destino, documento, impresora, segundaParte});
        if (alEntregar) alEntregar(entregados.back());
    }
    void FinDeTanda() override { ++fines; }
    void MuestraNoImpresos() override { ++muestras; }

    // The texts a page draws, one element a line, in the order they are drawn.
    static QString Texto(const printing::Pagina& pagina) {
        QStringList textos;
        for (const printing::ElementoPagina& e : pagina.elementos)
            if (e.tipo == printing::ElementoPagina::Tipo::Texto && !e.texto.isEmpty()) textos << e.texto;
        return textos.join(QLatin1Char('\n'));
    }

    std::vector<Entregado> entregados;
    std::function<void(const Entregado&)> alEntregar;
    int fines = 0, muestras = 0;
};

}  // namespace testenv
