# SPDX-License-Identifier: MIT
"""What the same start-up costs in the stack a user would otherwise run: a
Python program that loads rich (styled console, panels) and requests (HTTPS
client), prints plivex's header and ends. Run with Debian's /usr/bin/python3.
"""
import requests  # noqa: F401  (loaded at start-up, as the client would)
from rich import box
from rich.console import Console
from rich.panel import Panel

BANNER_ART = r"""
 _____    _        _____  __      __  ______  __    __
|  __ \  | |      |_   _| \ \    / / |  ____| \ \  / /
| |__) | | |        | |    \ \  / /  | |__     \ \/ / 
|  ___/  | |        | |     \ \/ /   |  __|    / /\ \ 
| |      | |____   _| |_     \  /    | |____  / /  \ \
|_|      |______| |_____|     \/     |______| /_/  \_\
"""
SEPARATOR = "[dim]-------------------------------------------[/dim]"

console = Console()
console.print(Panel(BANNER_ART.rstrip("\n"), box=box.ROUNDED, style="bold #33ff33",
                    border_style="bold #33ff33", expand=False), markup=False)
console.print("[bold #33ff33]ROBCO INDUSTRIES (TM) TERMLINK PROTOCOL[/bold #33ff33]")
console.print(SEPARATOR)
console.print("[bold #33ff33]WELCOME TO PLIVEX-OS v1.0.0[/bold #33ff33]")
console.print(SEPARATOR)
console.print()
