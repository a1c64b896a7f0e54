// Reads the snapshot, never TextMatrix or ->Text (a comment may name them).
void Filas(const voucher::CpteAGrabar& cpte, QStringList& lista) {
    lista.append(cpte.Caja(QStringLiteral("NUMERO")));
    caja->SetText(QString());   // writing a box is no reading
    auto t = fila->TextoLinea;
}
void Escribe(ui::GridModel& g) { g.SetTextMatrix(1, 14, QString()); }
