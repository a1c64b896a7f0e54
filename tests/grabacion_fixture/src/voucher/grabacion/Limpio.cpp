// Moved to the snapshot, still listed as pending.
QString Numero(const voucher::CpteAGrabar& cpte) { return cpte.Caja(QStringLiteral("NUMERO")); }
