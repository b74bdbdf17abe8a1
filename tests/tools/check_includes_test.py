#!/usr/bin/env python3
"""tools/check-includes.py on small trees: a clean one passes, each kind of break is named."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-includes.py"


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        return done.returncode, done.stderr


def expect(condition, what):
    if not condition:
        print("FAILED:", what)
        sys.exit(1)


clean = {
    "src/base/text.h": "#include <string>\n",
    "src/host/status.h": '#include "base/text.h"\n',
    "src/tool/c_termix.h": '#include "host/status.h"\n#include "tool/other.h"\n',
    "src/tool/other.h": "",
}
rc, err = run(clean)
expect(rc == 0 and err == "", f"a clean tree passes (rc {rc}: {err})")

broken = dict(clean)
broken.update({
    "src/base/narrow.h": '#include "host/status.h"\n',                  # upward
    "src/content/parse.cpp": '#include "window/form.h"\n',             # upward, half of a loop
    "src/window/form.h": '#include "content/parse.h"\n',
    "src/content/parse.h": "",
    "src/tool/exports.cpp": '#include "registration/registration.h"\n',  # outside src/
    "components/registration/registration.h": "",
    "src/extra/thing.h": "",                                             # a folder with no floor
})
rc, err = run(broken)
expect(rc == 1, f"a broken tree fails (rc {rc})")
for needle in [
    'src/base/narrow.h:1: base/ includes "host/status.h" from the higher floor host/',
    'src/content/parse.cpp:1: content/ includes "window/form.h" from the higher floor window/',
    'src/tool/exports.cpp:1: includes "registration/registration.h" (components/)',
    "folder extra/ has no floor",
    "folders include each other in a loop: content, window",
    "folders include each other in a loop: base, host",
]:
    expect(needle in err, f"the report names: {needle}\n--- got:\n{err}")
print("ok")
