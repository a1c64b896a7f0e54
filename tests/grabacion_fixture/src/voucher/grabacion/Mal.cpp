// A builder that reads a grid cell itself.
void Filas(ui::GridModel& g, QStringList& lista) {
    lista.append(QStringLiteral("INSERT"));
    lista.append(g.TextMatrix(1, 0));
}
QString Tipo(ui::Label* l) { return l->Caption(); }
