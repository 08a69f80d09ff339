"""One module per group of assets; each exposes generate(out: Path) -> list of manifest entries."""
