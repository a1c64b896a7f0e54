// The fiscal printer as a device: one driver per run, chosen from the station's Printers.Fis
// model. Every operation answers true, or false with the reason in Mensaje. A "clase" is the kind
// of fiscal voucher of a type and letter: "TK", "TKFC", "FC", "ND", "NC" (with letter "A" or "B")
// and "RM".
#pragma once
#include "platform/vb/Currency.h"
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace fiscal {

// What opens a voucher on the printer.
struct CabeceraFiscal {
    QString Clase, Letra;
    QString Nombre, Documento, CondicionIVA, Domicilio;
    QString Apertura1, Apertura2, Apertura3;   // the station record's opening options
};

// One line: its VAT rate in percent; the unit price includes VAT for letter B and "TK".
struct ItemFiscal {
    QString Descripcion;
    double Cantidad = 0;
    vb::Currency PrecioUnitario;
    double TasaIVA = 0;
    vb::Currency ImpuestosInternos;
};

// What the printer answers at closing: the number it gave and its own amounts.
struct ResultadoFiscal {
    QString Numero;
    vb::Currency Total, Neto, Exento, IVA, Impuestos;
};

// A kind's totals in a report.
struct TotalesClase {
    int Cantidad = 0;
    vb::Currency Total, Neto, IVA;
    QString Primero, Ultimo;   // first and last number of the day
};

// An X or Z report: the Z number (the last one made, for an X), the fiscal date, the day per kind
// ("FC A", "TK" …) and the lines as printed.
struct InformeFiscal {
    int NumeroZ = 0;
    QDate Fecha;
    QMap<QString, TotalesClase> Clases;
    QStringList Lineas;
};

struct EstadoFiscal {
    bool Conectado = false, ConPapel = true, CpteAbierto = false;
    QDate Fecha;
    QString PuntoVenta;
    QMap<QString, int> UltimosNumeros;   // per kind and letter ("FC A", "TK" …)
};

class ImpresoraFiscal {
public:
    virtual ~ImpresoraFiscal() = default;

    virtual QString Modelo() const = 0;
    virtual int AnchoDescripcion() const { return 40; }   // characters of an item's description

    virtual bool Conecta(const QString& Puerto, QString& Mensaje) = 0;
    virtual bool Desconecta(QString& Mensaje) = 0;
    virtual bool CancelaAbierto(QString& Mensaje) = 0;
    virtual bool PuedeEmitir(const QString& Clase, QString& Mensaje) = 0;
    virtual bool UltimoNumero(const QString& Clase, QString& PuntoVenta, int& Numero, QString& Mensaje) = 0;
    virtual bool Fecha(QDate& Fecha, QString& Mensaje) = 0;
    virtual bool ImporteInformado(const QString& Clase, vb::Currency& Importe, QString& Mensaje) = 0;
    virtual bool Abre(const CabeceraFiscal& Cabecera, QString& Mensaje) = 0;
    virtual bool Item(const ItemFiscal& Item, QString& Mensaje) = 0;
    virtual bool Descuento(const QString& Descripcion, const vb::Currency& Importe, QString& Mensaje) = 0;
    virtual bool Pago(const QString& Descripcion, const vb::Currency& Importe, QString& Mensaje) = 0;
    // A text line (the applied invoice of a credit note).
    virtual bool Texto(const QString& Linea, QString& Mensaje) = 0;
    virtual bool Cierra(ResultadoFiscal& Resultado, QString& Mensaje) = 0;
    virtual bool InformeX(InformeFiscal& Informe, QString& Mensaje) = 0;
    virtual bool CierreZ(InformeFiscal& Informe, QString& Mensaje) = 0;
    virtual bool Estado(EstadoFiscal& Estado, QString& Mensaje) = 0;

protected:
    ImpresoraFiscal() = default;
};

// The kind of a type and letter as the numbering chooses it ("TK", "TKFC A", "FC B", "RM" …);
// empty for a type the printer never issues.
QString ClaseDe(const QString& TC, const QString& Letra);
// "Tique", "Tique Factura", "Factura", "Nota de Débito", "Nota de Crédito", "Remito".
QString NombreClase(const QString& Clase);
// The name with the letter: "Tique", "Factura A".
QString DescripcionClase(const QString& Clase);
// The kinds in the order reports and the state list them.
const QStringList& Clases();

// Compared with blanks removed, regardless of case.
bool EsModelo(const QString& Modelo, const QString& Nombre);
inline const QString kModeloSimulador = QStringLiteral("Simulador fiscal");
inline const QString kModeloEpson = QStringLiteral("Epson TM - T900FA");

// The largest total a model takes for a voucher type, from the settings ImporteMaxTKFis and
// ImporteMaxTKFCFis and the amount the printer reports; 0: no limit.
vb::Currency ImporteMaximo(const QString& Modelo, const QString& TC, const vb::Currency& MaximoTK,
                           const vb::Currency& MaximoTKFC, const vb::Currency& Informado);

// The driver of a model: the simulator, or one that cannot be used in this version.
std::unique_ptr<ImpresoraFiscal> CreaImpresora(const QString& Modelo);

// The simulator, kept in the data folder (controlador-fiscal-simulado.json) and printing on its
// tape beside it. Faults set here are kept in its state as every other field.
struct FallasSimulador {
    bool SinPapel = false;
    bool SinComunicacion = false;
    QString FallaEn;          // "abrir", "item", "pago", "cerrar": that step fails once
    vb::Currency DiferenciaImportes;   // added to the printer's total and net
    int DemoraMs = 0;         // each command waits
};

class ImpresoraFiscalSimulada : public ImpresoraFiscal {
public:
    // Folder empty: the data folder.
    explicit ImpresoraFiscalSimulada(const QString& Carpeta = QString());
    ~ImpresoraFiscalSimulada() override;

    static QString ArchivoEstado(const QString& Carpeta = QString());
    static QString ArchivoCinta(const QString& Carpeta = QString());
    // The faults written into the state file (read again from disk first).
    static void FijaFallas(const FallasSimulador& Fallas, const QString& Carpeta = QString());
    static FallasSimulador Fallas(const QString& Carpeta = QString());

    QString Modelo() const override { return kModeloSimulador; }
    bool Conecta(const QString& Puerto, QString& Mensaje) override;
    bool Desconecta(QString& Mensaje) override;
    bool CancelaAbierto(QString& Mensaje) override;
    bool PuedeEmitir(const QString& Clase, QString& Mensaje) override;
    bool UltimoNumero(const QString& Clase, QString& PuntoVenta, int& Numero, QString& Mensaje) override;
    bool Fecha(QDate& Fecha, QString& Mensaje) override;
    bool ImporteInformado(const QString& Clase, vb::Currency& Importe, QString& Mensaje) override;
    bool Abre(const CabeceraFiscal& Cabecera, QString& Mensaje) override;
    bool Item(const ItemFiscal& Item, QString& Mensaje) override;
    bool Descuento(const QString& Descripcion, const vb::Currency& Importe, QString& Mensaje) override;
    bool Pago(const QString& Descripcion, const vb::Currency& Importe, QString& Mensaje) override;
    bool Texto(const QString& Linea, QString& Mensaje) override;
    bool Cierra(ResultadoFiscal& Resultado, QString& Mensaje) override;
    bool InformeX(InformeFiscal& Informe, QString& Mensaje) override;
    bool CierreZ(InformeFiscal& Informe, QString& Mensaje) override;
    bool Estado(EstadoFiscal& Estado, QString& Mensaje) override;

private:
    struct Datos;
    std::unique_ptr<Datos> d;
};

// A model this version cannot drive: every device operation fails (its amount rules need no
// device: ImporteMaximo).
class ImpresoraFiscalNoDisponible : public ImpresoraFiscal {
public:
    explicit ImpresoraFiscalNoDisponible(const QString& Modelo);

    QString Modelo() const override { return mModelo; }
    bool Conecta(const QString&, QString& Mensaje) override { return Falla(Mensaje); }
    bool Desconecta(QString& Mensaje) override { return Falla(Mensaje); }
    bool CancelaAbierto(QString& Mensaje) override { return Falla(Mensaje); }
    bool PuedeEmitir(const QString&, QString& Mensaje) override { return Falla(Mensaje); }
    bool UltimoNumero(const QString&, QString&, int&, QString& Mensaje) override { return Falla(Mensaje); }
    bool Fecha(QDate&, QString& Mensaje) override { return Falla(Mensaje); }
    bool ImporteInformado(const QString&, vb::Currency&, QString& Mensaje) override { return Falla(Mensaje); }
    bool Abre(const CabeceraFiscal&, QString& Mensaje) override { return Falla(Mensaje); }
    bool Item(const ItemFiscal&, QString& Mensaje) override { return Falla(Mensaje); }
    bool Descuento(const QString&, const vb::Currency&, QString& Mensaje) override { return Falla(Mensaje); }
    bool Pago(const QString&, const vb::Currency&, QString& Mensaje) override { return Falla(Mensaje); }
    bool Texto(const QString&, QString& Mensaje) override { return Falla(Mensaje); }
    bool Cierra(ResultadoFiscal&, QString& Mensaje) override { return Falla(Mensaje); }
    bool InformeX(InformeFiscal&, QString& Mensaje) override { return Falla(Mensaje); }
    bool CierreZ(InformeFiscal&, QString& Mensaje) override { return Falla(Mensaje); }
    bool Estado(EstadoFiscal&, QString& Mensaje) override { return Falla(Mensaje); }

private:
    bool Falla(QString& Mensaje) const;
    QString mModelo;
};

}  // namespace fiscal
