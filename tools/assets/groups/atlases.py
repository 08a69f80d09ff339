"""Every digit atlas the screens use: eleven cells "0".."9" and the sign cell for ":"."""
from lib import digits

# name -> (folder, cell width, cell height, sign, fill)
WHITE = (1, 1, 1)
GOLD = (1.0, 0.86, 0.35)
ATLASES = {
    "top_gold_digital2.png": ("picture/game", 23, 40, "times", GOLD),
    "top_fractional_digital2.png": ("picture/game", 21, 40, "colon", WHITE),
    "top_customs_pass_digital2.png": ("picture/game", 20, 40, "colon", GOLD),
    "bottom_function_ball_digital.png": ("picture/game", 30, 40, "colon", WHITE),
    "bottom_function_ball_digital3.png": ("picture/game", 20, 25, "colon", WHITE),
    "level_title_digital.png": ("picture/otherlayer", 35, 60, "colon", GOLD),
    "level_button_price2_digital.png": ("picture/otherlayer", 22, 40, "colon", WHITE),
    "through_digital.png": ("picture/otherlayer", 35, 50, "colon", GOLD),
    "through_button_price_digital.png": ("picture/otherlayer", 40, 60, "colon", WHITE),
    "bottom_digital.png": ("picture/mainmenu", 30, 60, "slash", WHITE),
    "box_box_button_digital.png": ("picture/mainmenu", 26, 32, "times", WHITE),
    "checkpoint_top_digital.png": ("picture/mainmenu", 20, 40, "colon", WHITE),
    "checkpoint_top_life_digital.png": ("picture/mainmenu", 30, 40, "colon", WHITE),
    "box_button03_digital.png": ("picture/awardlayer", 37, 45, "colon", GOLD),
}


def generate(out):
    return [digits.entry(out, f"{folder}/{name}", cw, ch, sign, fill)
            for name, (folder, cw, ch, sign, fill) in ATLASES.items()]
