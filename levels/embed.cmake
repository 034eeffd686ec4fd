# Writes INPUT as a C++ byte array, so that any character of the text survives unchanged.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}
    "#include \"levels/catalogue.h\"\n"
    "namespace brolk {\n"
    "namespace { const char kCatalogueText[] = {${bytes} 0}; }\n"
    "const CatalogueLines& builtInCatalogue() {\n"
    "    static const CatalogueLines lines =\n"
    "        splitLines({kCatalogueText, sizeof kCatalogueText - 1});\n"
    "    return lines;\n"
    "}\n"
    "}  // namespace brolk\n")
