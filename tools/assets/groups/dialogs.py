"""Dialog pictures: backdrop, boxes, titles, texts, buttons of the pause, pre-level, result,
lives, gold-shop and promotion dialogs, and the short notices."""
import math

import cairo

from lib import draw

OTHER = "picture/otherlayer"
TITLE_FILL = (1.0, 0.9, 0.45)
TEXT_INK = draw.INK
# Button pictures: name -> (width, height, word, colour)
BUTTONS = {
    "pause_button_restart": (300, 96, "Restart", draw.BUTTON_ORANGE),
    "pause_button_resume": (300, 96, "Resume", draw.BUTTON_GREEN),
    "pause_button_quit": (300, 96, "Quit", draw.BUTTON_RED),
    "level_button_play": (280, 100, "Play", draw.BUTTON_GREEN),
    "level_button_retry": (280, 100, "Retry", draw.BUTTON_ORANGE),
    "pop_up_box2_button01": (280, 100, "Buy Lives", draw.BUTTON_GREEN),
    "pay_shop_button_free": (300, 100, "Free Gold", draw.BUTTON_GREEN),
    "recommend_button01": (260, 96, "Get It", draw.BUTTON_GREEN),
    "title_button_edit": (200, 84, "Edit", draw.BUTTON_ORANGE),
    "pack_complete_button_map": (280, 100, "Map", draw.BUTTON_GREEN),
}
ROUND = {  # the level-complete row of round buttons
    "through_button_re": ("Retry", draw.BUTTON_ORANGE),
    "button_ranking": ("Ranks", draw.BUTTON_BLUE),
    "through_button_next": ("Next", draw.BUTTON_GREEN),
}
TITLES = {  # name -> (word, size); the no-lives title keeps clear of the close button
    "pause_title_pause": ("Pause", 60),
    "failure_box_title_game_over": ("Game Over", 60),
    "level_title_level": ("Level", 60),
    "pop_up_box2_title01": ("No Lives", 50),
    "pay_shop_title_shop": ("Shop", 60),
    "pack_complete_title": ("Pack Complete!", 64),
}
TEXTS = {  # dark words on the cream paper
    "through_text_score": ("Score", 40),
    "through_text_best_score": ("Best Score", 34),
    "failure_box_text": ("The bubbles reached\nthe danger line!", 34),
    "shop_shop_text_get_more_lives": ("Get one more life!", 36),
    "pop_up_box2_text01": ("You have no lives left.\nBuy one or wait\nfor a new one.", 32),
}
NOTICES = {
    "pop_up_box_small_text01": "Your lives are full!",
    "pop_up_box_small_text03": "You got one life!",
    "pop_up_box_small_text04": "Not enough gold!",
}


def _paper_text(words, size):
    return draw.text_image(words, size, (0.42, 0.22, 0.08), None)


def _close(pressed):
    def cross(ctx, cx, cy, s):
        ctx.set_line_width(s * 0.38)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgb(1, 1, 1)
        ctx.move_to(cx - s * 0.6, cy - s * 0.6)
        ctx.line_to(cx + s * 0.6, cy + s * 0.6)
        ctx.move_to(cx + s * 0.6, cy - s * 0.6)
        ctx.line_to(cx - s * 0.6, cy + s * 0.6)
        ctx.stroke()
    return draw.round_button(76, draw.BUTTON_RED, pressed, cross)


def _switch(kind, on, size):
    """Sound switches: a note (music) or a speaker (sound), struck through when off."""
    w, h = size

    def icon(ctx, cx, cy, s):
        ctx.set_source_rgb(1, 1, 1)
        if kind == "music":
            ctx.set_line_width(s * 0.16)
            ctx.move_to(cx - s * 0.2, cy + s * 0.45)
            ctx.line_to(cx - s * 0.2, cy - s * 0.65)
            ctx.line_to(cx + s * 0.55, cy - s * 0.85)
            ctx.line_to(cx + s * 0.55, cy + s * 0.25)
            ctx.stroke()
            for x, y in ((cx - s * 0.42, cy + s * 0.5), (cx + s * 0.33, cy + s * 0.3)):
                ctx.arc(x, y, s * 0.25, 0, 2 * math.pi)
                ctx.fill()
        else:
            ctx.move_to(cx - s * 0.75, cy - s * 0.3)
            ctx.line_to(cx - s * 0.35, cy - s * 0.3)
            ctx.line_to(cx + s * 0.15, cy - s * 0.75)
            ctx.line_to(cx + s * 0.15, cy + s * 0.75)
            ctx.line_to(cx - s * 0.35, cy + s * 0.3)
            ctx.line_to(cx - s * 0.75, cy + s * 0.3)
            ctx.close_path()
            ctx.fill()
            ctx.set_line_width(s * 0.12)
            for r in (0.45, 0.75):
                ctx.arc(cx + s * 0.15, cy, s * r, -0.7, 0.7)
                ctx.stroke()
        if not on:
            ctx.set_line_width(s * 0.22)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_source_rgb(0.9, 0.15, 0.1)
            ctx.move_to(cx - s * 0.9, cy - s * 0.9)
            ctx.line_to(cx + s * 0.9, cy + s * 0.9)
            ctx.stroke()
    d = min(w, h)
    inner = draw.round_button(d, draw.BUTTON_BLUE if on else (0.55, 0.58, 0.62), False, icon)
    surf, ctx = draw.surface(w, h)
    ctx.set_source_surface(inner, (w - d) / 2, (h - d) / 2)
    ctx.paint()
    return surf


# Where each box's close button stands, as the dialogs place it: (share of the width, share of
# the height from the bottom). The box's top rim runs through that height, so the button sits
# on the rim; the picture above the rim is clear.
CLOSE_AT = {
    "pop_up_box_bg": (1 / 1.2, 1 / 1.08),
    "pop_up_box2_bg": (1 / 1.2, 1 / 1.12),
    "shop_box_bg": (1 / 1.1, 1 / 1.27),
    "pay_shop_bg": (1 / 1.2, 1 / 1.08),
    "pay_shop_gift_bg": (1 / 1.2, 1 / 1.08),
    "recommend_bg": (582 / 700, 584 / 660),  # the promotion places its close in design units
}
# The middle of the panel's wooden rim below the panel's top edge.
RIM_MIDDLE = 11


def _rim_top(name, h):
    """The panel's top edge in a box picture h high, so its rim runs through the close button."""
    return round(h - h * CLOSE_AT[name][1]) - RIM_MIDDLE if name in CLOSE_AT else 0


def _box(w, h, title_band=False, name=None):
    top = _rim_top(name, h)
    board, _ = draw.panel(w, h - top)
    surf, ctx = draw.surface(w, h)
    ctx.set_source_surface(board, 0, top)
    ctx.paint()
    if title_band:
        draw.rounded_rect(ctx, w * 0.18, 22, w * 0.64, 76, 30)
        draw.fill_outlined(ctx, draw.vgrad(22, 98, (0.95, 0.55, 0.2), (0.75, 0.3, 0.08)),
                           3, (0.4, 0.15, 0.02))
    return surf, ctx


# The pre-level dialog sets "Level" centred at bw / 2.2 and its number centred at bw / 1.5 of its
# 700 wide box (x 318 and 467): the word (its outline 5 more) ends at x 406, a word space before
# a two-digit number and clear of a three-digit one.
LEVEL_TITLE_END = 406 - 700 / 2.2


def _level_title():
    word, size = TITLES["level_title_level"]
    probe, pctx = draw.surface(1, 1)
    draw.set_font(pctx, size)
    ext = pctx.text_extents(word)
    pad = int(size * 0.25) + 4
    w = int(2 * (LEVEL_TITLE_END + pad))
    h = int(size * 1.15 + 2 * pad)
    surf, ctx = draw.surface(w, h)
    right = w / 2 + LEVEL_TITLE_END
    capitals = pctx.text_extents("H").height
    draw.text(ctx, word, right - ext.width / 2, h / 2, size, TITLE_FILL, draw.INK,
              baseline=h / 2 + capitals / 2)
    return surf


def _star(i, earned):
    d = 150 if i == 2 else 130
    surf, ctx = draw.surface(d, d)
    draw.gold_star(ctx, d / 2, d / 2 + 4, d / 2 - 8, empty=not earned)
    return surf


def _failure_panel():
    """The paper behind a dialog's message, at the middle of its box: 240 high, so that in the
    no-lives box (600 high, its button's top at 150) it leaves 30 clear above the button."""
    surf, ctx = draw.surface(500, 240)
    draw.inset(ctx, 3, 3, 494, 234, 26, (0.93, 0.84, 0.66))
    return surf


def _offer_frame():
    surf, ctx = draw.surface(136, 136)
    draw.inset(ctx, 3, 3, 130, 130, 22, (0.92, 0.82, 0.62))
    return surf


def _small_box():
    surf, ctx = draw.surface(500, 150)
    draw.rounded_rect(ctx, 4, 4, 492, 142, 40)
    draw.fill_outlined(ctx, draw.vgrad(4, 146, (1, 0.97, 0.88), (0.95, 0.85, 0.65)), 5, draw.WOOD)
    return surf


def _shop_box(w, h, title, size=48, name=None):
    """A box with its title printed; a title on a box whose rim is lowered stands on the rim."""
    top = _rim_top(name, h)
    surf, ctx = _box(w, h, name=name)
    draw.text(ctx, title, w / 2, top + 62 if not top else top + RIM_MIDDLE, size, TITLE_FILL,
              draw.INK)
    return surf


def _gold_shop(offer_wall=True):
    """The phone's box tells of the offer wall; the desktop's leaves the room for its gift."""
    surf, ctx = _box(560, 660, name="pay_shop_bg")
    for k, (x, y) in enumerate(((200, 330), (280, 300), (360, 330), (240, 390), (320, 390))):
        draw.nut(ctx, x, y, 44 - k)
    if offer_wall:
        for row, y in (("Try our friends' apps", 470), ("to get free gold nuts!", 510)):
            draw.text(ctx, row, 280, y, 30, (0.42, 0.22, 0.08), None)
    return surf


def _listed_box(w, h, title, list_top, list_bottom):
    """A tall box with its title printed and an inset paper for a list or a column of rows."""
    surf, ctx = _box(w, h)
    draw.text(ctx, title, w / 2, 62, 48, TITLE_FILL, draw.INK)
    draw.inset(ctx, 40, list_top, w - 80, list_bottom - list_top, 22, (0.93, 0.84, 0.66))
    return surf


def _arrow(pointing_left):
    def icon(ctx, cx, cy, s):
        d = -1 if pointing_left else 1
        ctx.set_source_rgb(1, 1, 1)
        ctx.move_to(cx + d * s * 0.8, cy)
        ctx.line_to(cx - d * s * 0.5, cy - s * 0.8)
        ctx.line_to(cx - d * s * 0.5, cy + s * 0.8)
        ctx.close_path()
        ctx.fill()
    return icon


def _translucent():
    surf, ctx = draw.surface(720, 1280)
    ctx.set_source_rgba(0, 0, 0, 0.55)
    ctx.paint()
    return surf


def _multiplication():
    return draw.text_image("x1", 40, (1, 1, 1), draw.INK)


def _price_button(pressed):
    return draw.button(240, 96, None, draw.BUTTON_ORANGE, pressed)


def _life_icon():
    surf, ctx = draw.surface(110, 110)
    draw.heart(ctx, 55, 58, 44)
    return surf


def _life_cost():
    """The badge a button wears when pressing it spends a life: a heart and "-1" on a small
    cream pill, outlined like the dialogs' paper."""
    w, h = 100, 56
    surf, ctx = draw.surface(w, h)
    draw.rounded_rect(ctx, 3, 3, w - 6, h - 6, (h - 6) / 2)
    draw.fill_outlined(ctx, draw.PANEL, 3, draw.INK)
    draw.heart(ctx, 30, 29, 17)
    draw.text(ctx, "-1", 70, h / 2, 30, fill=(0.85, 0.12, 0.18), outline=None)
    return surf


def _nut_icon(size):
    surf, ctx = draw.surface(size, size)
    draw.nut(ctx, size / 2, size / 2, size * 0.38)
    return surf


def generate(out):
    entries = []

    def put(name, surf):
        entries.append(draw.image_entry(out, f"{OTHER}/{name}.png", surf))

    put("translucent", _translucent())
    put("transparent", draw.surface(110, 110)[0])
    put("transparent_pay", draw.surface(150, 78)[0])
    put("pop_up_box_bg", _box(700, 760, name="pop_up_box_bg")[0])
    put("pop_up_box_light", draw.glow(720, (1, 0.9, 0.5), rays=16, alpha=0.8))
    for name, (w, h, word, rgb) in BUTTONS.items():
        put(name, draw.button(w, h, word, rgb))
        put(name + "_on", draw.button(w, h, word, rgb, pressed=True))
    for name, (word, rgb) in ROUND.items():
        put(name, draw.round_button(116, rgb, False, words=word))
        put(name + "_on", draw.round_button(116, rgb, True, words=word))
    put("button_close", _close(False))
    put("button_close_on", _close(True))
    for name, (word, size) in TITLES.items():
        put(name, _level_title() if name == "level_title_level" else
            draw.text_image(word, size, TITLE_FILL, draw.INK))
    for name, (words, size) in TEXTS.items():
        put(name, _paper_text(words, size))
    for name, words in NOTICES.items():
        put(name, _paper_text(words, 40))
    put("pop_up_box_small_bg", _small_box())
    for kind, file in (("music", "music"), ("sound", "voice")):
        put(f"pause_button_{file}", _switch(kind, True, (110, 109)))
        put(f"pause_button_{file}_close", _switch(kind, False, (110, 109)))
    for i in (1, 2, 3):
        put(f"through_stars0{i}", _star(i, True))
        put(f"through_stars0{i}_on", _star(i, False))
    put("failure_box_bg", _failure_panel())
    put("shop_rops_box_bg", _offer_frame())
    put("shop_box_bg", _shop_box(560, 600, "Lives", 52, name="shop_box_bg"))
    put("pop_up_box2_bg", _box(560, 600, name="pop_up_box2_bg")[0])
    put("through_button_price", _price_button(False))
    put("through_button_price_on", _price_button(True))
    put("checkpoint_top_icon2", _nut_icon(56))
    put("shop_icon01_life", _life_icon())
    put("pause_life_cost", _life_cost())
    put("level_multiplication1", _multiplication())
    put("pay_shop_bg", _gold_shop())
    put("pay_shop_gift_bg", _gold_shop(offer_wall=False))
    # The player's records: totals above, a page of levels in the inset below.
    put("records_box_bg", _listed_box(660, 1040, "Records", 430, 930))
    for name, earned in (("records_star", True), ("records_star_empty", False)):
        star, ctx = draw.surface(36, 36)
        draw.gold_star(ctx, 18, 19, 16, empty=not earned)
        put(name, star)
    for name, left in (("records_button_prev", True), ("records_button_next", False)):
        put(name, draw.round_button(84, draw.BUTTON_BLUE, False, _arrow(left)))
        put(name + "_on", draw.round_button(84, draw.BUTTON_BLUE, True, _arrow(left)))
    # Settings: a column of rows, each a plain button the game writes its words on.
    put("settings_box_bg", _listed_box(660, 800, "Settings", 110, 710))
    put("settings_keys_box_bg", _listed_box(660, 1200, "Keys", 220, 1080))
    put("settings_row", draw.button(540, 70, None, draw.BUTTON_BLUE))
    put("settings_row_on", draw.button(540, 70, None, draw.BUTTON_BLUE, pressed=True))
    put("settings_button_defaults", draw.button(260, 84, "Defaults", draw.BUTTON_ORANGE))
    put("settings_button_defaults_on",
        draw.button(260, 84, "Defaults", draw.BUTTON_ORANGE, pressed=True))
    # A pack's name (and author) on the title and the map: the game writes the words on it.
    put("pack_name_plate", draw.panel(480, 130, radius=30)[0])
    # 700 wide, so that its middle is where the promotion's button stands (x 350); the title,
    # on the rim, is kept clear of the close button at (582, 584).
    put("recommend_bg", _shop_box(700, 660, "You may also like", 44, name="recommend_bg"))
    return entries
