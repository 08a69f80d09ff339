#!/usr/bin/env python3
"""Generates every asset of the game into an asset root (placeholder until the generators land)."""
import argparse
import json
import os


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "manifest.json"), "w") as f:
        json.dump({"assets": []}, f)


if __name__ == "__main__":
    main()
