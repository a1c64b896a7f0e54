// The stock posting, stock sign and stock-cost entry of the voucher class: the stock library does
// the work with the class's VAT rate, description length, entry switch and kept entry number.
#include "voucherdata/ClsCmnCptes.h"

// Posts stock, works out the stock sign and builds the stock-cost entry by lending the object's
// settings to CmnCptesStock. The two posting methods take a fresh snapshot of four fields through
// EstadoStock and pass mAsientoStock beside it, so both work with the same kept entry number. The
// fields must hold their final values before a call, because the snapshot is a copy and later
// changes to them do not reach it. Nothing written to the snapshot returns to the object either.
CmnCptesStock::EstadoCptes ClsCmnCptes::EstadoStock() const {
    CmnCptesStock::EstadoCptes e;
    e.gAlicIVA = gAlicIVA;
    e.gLenDesc = gLenDesc;
    e.gAsientosXStock = gAsientosXStock;
    e.DebitoProveedor = DebitoProveedor;
    return e;
}

// Needs only DebitoProveedor, so it passes that field directly instead of building the whole
// snapshot. The value at the moment of the call counts, so the field has to be set first.
int ClsCmnCptes::ObtieneSignoComprobante(const QString& TC, bool LibroIVA) {
    return CmnCptesStock::ObtieneSignoComprobante(TC, LibroIVA, DebitoProveedor);
}

QString ClsCmnCptes::ObtieneLoteAutomatico() { return CmnCptesStock::ObtieneLoteAutomatico(); }

bool ClsCmnCptes::TieneSPNL(const QString& Tcp, const QString& IdCptep) { return CmnCptesStock::TieneSPNL(Tcp, IdCptep); }

void ClsCmnCptes::ActualizaStock(ui::GridModel& MSFlexGrid2, const QString& TC, const QString& SucNroLetra,
                                 const QString& IdComplemento, const QString& fecha, QString& IdDeposito,
                                 QString& IdDepositoDestino, QString& IdMotivoStock, QString& TcOrigen,
                                 QString& ComprobanteOrigen, const bool& EsTransferencia, const QString& Cuenta,
                                 const bool& GeneraSentenciaSQL, QString& SqlTemp, bool& HayError,
                                 const QString& IdTecnico, QString& LoteFijo, const QString& Aduana,
                                 const QString& LoteOrigen, const int16_t& SignoRemota, const bool& MuestraCartel,
                                 const QString& IdVendedor, const float& SecuenciaFija, const QString& ArtMoneda,
                                 const vb::Currency& ArtCotizacion) {
    // mAsientoStock goes in as its own argument because the snapshot is a temporary that is gone
    // when the call ends. The deposits, the reason, the origin voucher, SqlTemp, HayError and
    // LoteFijo are the caller's variables, passed by non-const reference, and can hold other
    // values afterwards.
    CmnCptesStock::ActualizaStock(EstadoStock(), mAsientoStock, MSFlexGrid2, TC, SucNroLetra, IdComplemento, fecha,
                                  IdDeposito, IdDepositoDestino, IdMotivoStock, TcOrigen, ComprobanteOrigen,
                                  EsTransferencia, Cuenta, GeneraSentenciaSQL, SqlTemp, HayError, IdTecnico, LoteFijo,
                                  Aduana, LoteOrigen, SignoRemota, MuestraCartel, IdVendedor, SecuenciaFija, ArtMoneda,
                                  ArtCotizacion);
}

// The voucher key (TC, Suc, Nro, Letra), EsDebito and Secuencia are non-const references to the
// caller's variables; read them again after the call rather than assuming they are unchanged.
QString ClsCmnCptes::GeneraAsientoStock(ui::GridModel& grid, QString& eMotivoStock, QString& TC, QString& Suc,
                                        QString& Nro, QString& Letra, const QString& fecha, bool& EsDebito,
                                        const int16_t& TipoMov, const int32_t& SoloRegistro, int16_t& Secuencia) {
    return CmnCptesStock::GeneraAsientoStock(EstadoStock(), mAsientoStock, grid, eMotivoStock, TC, Suc, Nro, Letra,
                                             fecha, EsDebito, TipoMov, SoloRegistro, Secuencia);
}
