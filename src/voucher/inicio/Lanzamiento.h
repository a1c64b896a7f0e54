// The launch texts of the voucher window cut into plain values: the pieces of an automatic
// voucher and its schedule lines, the voucher keys that follow the launch words, the applied
// voucher and the trip of the command line, and the single voucher type a launch text names.
// No window and no database here: the start-up's procedures fill the window from these values.
#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace voucher {

// Characters From (counted from 1) to From + Count - 1 of the text; a range beyond its end gives
// what there is, or the empty text.
QString Tramo(const QString& texto, int desde, int cantidad = -1);

// The code of a voucher-type list entry as the launch modes read it: the entry from its
// thirtieth character on, trimmed (a description of thirty characters or more gives none).
QString CodigoDesdeTreinta(const QString& entrada);

// A voucher key of 13 characters: point of sale (1-4), number (5-12), letter (13).
struct ClaveCpteTexto {
    QString Sucursal, Numero, Letra;
    static ClaveCpteTexto Corta(const QString& clave);
    QString Junta() const { return Sucursal + Numero + Letra; }
};

// The pieces of an "AUTOCptes" launch text, cut at every "|". Fewer than six pieces raise
// error 9 (subscript out of range).
struct PiezasAutoCptes {
    QString Tipo, Cuenta, Sucursal, Fecha, Concepto, Bandera;
    // "0", "Falso" or "False" (any case): the voucher is saved at once.
    bool GrabaEnseguida() const;
    static PiezasAutoCptes Lee(const QString& ParametroAdicional);
};

// One row of an account's schedule as the other-concept grid shows it.
struct LineaAgenda {
    bool Vacia = true;       // a finished instalment plan leaves its row empty
    QString Detalle;         // column 0
    QString SinIva;          // column 1
    QString Importe;         // column 2 (the stamp duty only)
    QString SinIvaMarca;     // column 6: "-1" takes the amount without adding VAT
};
// Cuotas > 0: "<Detalle> Cuota <n> de <Cuotas>" while n <= Cuotas; otherwise the detail with
// every "<PERIODO>" (any case) replaced by month/year of Fecha. A Fecha that is not a date
// raises error 13 when the placeholder is to be replaced.
LineaAgenda ArmaLineaAgenda(double Cuotas, double NroUltimaCuota, const QString& Detalle, const QString& Importe,
                            const QString& Fecha);

// The key after "ModificacionPedidos|" (the text after the first "|"); nothing when the launch
// text does not hold that word with its "|".
std::optional<QString> ClaveModificacionPedidos(const QString& ParametroAdicional);
// The order's key (13 characters) and the delivery route after "RM|NP": the text three
// characters after the first "|".
struct RemitoDePedido {
    ClaveCpteTexto Pedido;
    QString Reparto;
};
RemitoDePedido LeeRemitoDePedido(const QString& ParametroAdicional);
// The reception's key after "ModificacionRecepcion|": point of sale (1-4), number (6-13),
// letter (15); characters 5 and 14 are separators.
ClaveCpteTexto ClaveModificacionRecepcion(const QString& ParametroAdicional);

// The applied voucher named at start-up: "CPTE_AP:" in the launch text wins over "@CPTE_AP:"
// on the command line; only the command-line form carries "@Cliente". A command-line value
// without its closing "|" (or a key without its colon) raises error 5.
struct CpteAplicado {
    ClaveCpteTexto Clave;
    QString TC;
    bool DeLineaComando = false;
};
std::optional<CpteAplicado> LeeCpteAplicado(const QString& ParametroAdicional, const QString& LineaDeComando);

// The trip after "@VIAJE=" up to the next "|"; empty without the key; error 5 without the "=" or
// the closing "|".
QString LeeViaje(const QString& LineaDeComando);

// The one voucher type a whole launch text names ("NC", "fp"…), as its list entry; empty for
// any other text.
QString EntradaTipoUnico(const QString& ParametroAdicional);

}  // namespace voucher
