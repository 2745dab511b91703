#!/usr/bin/env python3
"""Lists every file of the built site in site-files.json, with a version that changes whenever
any file does: the service worker caches exactly these files under that version."""
import hashlib
import json
import os
import sys

root = sys.argv[1]
digest = hashlib.sha256()
files = []
for folder, _, names in os.walk(root):
    for name in sorted(names):
        path = os.path.join(folder, name)
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        if rel == "site-files.json":
            continue
        files.append(rel)
files.sort()
sizes = {}
for rel in files:
    with open(os.path.join(root, rel), "rb") as f:
        data = f.read()
    sizes[rel] = len(data)
    digest.update(rel.encode() + b"\0" + hashlib.sha256(data).digest())
listing = {"version": digest.hexdigest()[:16], "files": files, "sizes": sizes}
with open(os.path.join(root, "site-files.json"), "w") as f:
    json.dump(listing, f, indent=1)
    f.write("\n")
print(f"site {listing['version']}: {len(files)} files, {sum(sizes.values()) / 1e6:.1f} MB")
