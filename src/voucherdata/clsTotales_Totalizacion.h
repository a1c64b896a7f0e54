// One call of the voucher totalling: what it gathers and the steps it runs under its error
// routine. The line passes and perceptions (clsTotales_Totalizar.cpp) and the results with the
// totals window (clsTotales_Resultados.cpp) share it.
#pragma once
#include "clsTotales.h"
#include "platform/ui/GridRowReadings.h"
#include <array>
#include <functional>

// The account of the card-surcharge line: the setting "CtaRecargo", "43101" when blank.
QString CuentaRecargoTarjeta();

// The amount (or amount text) written with FmtMoneda to the decimals and read back.
vb::Currency Redondea(vb::Currency importe, int decimales);
vb::Currency Redondea(const QString& importe, int decimales);

// What one call of Totalizar gathers.
struct Acumulados {
    vb::Currency bruto, subTareas, subArticulos, subOtros;
    vb::Currency netoGravado, exento, iva, recargo, impInterno, itc, redondeo;
    vb::Currency percIB, percIVA, recargoTarjeta;
    vb::Currency ivaServicios, netoServicios, exentoServicios;
    vb::Currency ivaInsumos, netoInsumos, exentoInsumos;
    vb::Currency ivaOtros, netoOtros, exentoOtros;
    // The taxed net of the mutual-aid vouchers' lines: amounts the mutual set, never final prices.
    vb::Currency mutualesOtros;
    std::array<float, 3> alicuota{};
    std::array<vb::Currency, 3> ivaAlicuota{}, netoAlicuota{};
    // The object's variables the passes write.
    vb::Currency totalM3, totalBL, totalKG, ivaInsumosObjeto, ivaOtrosObjeto;

    // Adds every amount of `parte` but the rate slots.
    void Suma(const Acumulados& parte);
};

// What one article row adds to the totals: its amounts and the rate slot they go to.
struct AporteArticulo {
    Acumulados suma;   // rate slots empty
    bool conAlicuota = false;
    double tasa = 0;
    vb::Currency iva, neto;
};

// What an article row's part depends on besides the row's texts.
struct ContextoArticulos {
    QString letra, tc, condicionIva;
    bool exIvaArticulos = false, m3 = false, bl = false, kg = false;
    bool preciosFinales = false, preciosFinalesNeto = false;
    double alicIva = 0, alicIvaRec = 0;
    bool operator==(const ContextoArticulos&) const = default;
};

// The parts of the article rows kept from one totalling to the next, for one context: a total
// recomputed after each key reads again only the rows that changed.
struct AportesArticulos {
    ContextoArticulos contexto;
    ui::GridRowReadings<AporteArticulo> filas;
};

// The arguments of Totalizar that the results stage reads.
struct ArgumentosTotalizar {
    const QString& CondivaCliente;
    const QString& Letra;
    bool MuestraFormTotales;
    const QString& Proveedor;
    const QString& CondicionCpra;
    bool SoloTotalizar;
    const QString& IDPercIB;
    const QString& IdPercIVA;
    const QString& TcCtrol;
    bool TotalizaTarjeta;
};

class Totalizacion {
public:
    Totalizacion(clsTotales& t, bool& totalManual) : t_(t), totalManual_(totalManual) {}

    // Runs a step from a copy of the amounts; false when the operator abandons the totalling.
    bool Paso(const std::function<void()>& paso);

    // Puts the line into the slot of its rate (at most three rates; a fourth gets none).
    void Alicuota(double tasa, vb::Currency ivaLinea, vb::Currency netoLinea);

    void FilaTarea(const ui::GridModel& g, int fila, bool exIvaServicios);
    // The kept parts of the article rows for this totalling's letter and exemption (forgotten
    // when what they depend on changed since the last one).
    AportesArticulos& Aportes(const QString& letra, bool exIvaArticulos);
    void FilaArticulo(const ui::GridModel& g, int fila, AportesArticulos& aportes);
    void FilaOtroConcepto(const ui::GridModel& g, int fila, const QString& cuentaRecargo, bool exIvaOtros);

    // The row of a perception code: true when it exists, with its rate and minimum.
    bool LeePercepcion(const QString& id, vb::Currency& percepcion, vb::Currency& minimo);
    // Net, VAT and slot 1 worked back from a final-price base at the general rate plus `tasaPerc`.
    void NetoDesdeFinal(double base, double tasaPerc);

    // Totals only, card totalling, the window exchange and the read-back.
    void Resultados(const ArgumentosTotalizar& arg);

    // Copies the variables of the object that the passes write.
    void Publica();

    Acumulados a;
    bool variasAlicuotas = false;
    vb::Currency minimo;

private:
    AporteArticulo AporteDeArticulo(const ui::GridModel& g, int fila, const ContextoArticulos& c) const;

    clsTotales& t_;
    bool& totalManual_;
};
