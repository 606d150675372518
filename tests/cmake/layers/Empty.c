// The fixture's libraries need a source; the check only reads how they link.
